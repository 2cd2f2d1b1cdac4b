#include "app/password_field.h"

#include "app/date_time_text.h"
#include "config_files/setting_catalogue.h"
#include "core/text_util.h"

namespace tavrin {

PasswordField::PasswordField(SettingsModel& model, Configuration& configuration,
                             PasswordFieldHost& host, const EventLoop& loop)
    : model_(model), configuration_(configuration), host_(host), loop_(loop) {
  // An emptied configuration password falls back to the built-in one.
  actions_ += model_.add_action(&ProgramSection::configuration_password, [this] {
    if (model_.get(&ProgramSection::configuration_password).empty())
      model_.set(&ProgramSection::configuration_password,
                 model_.get(&ProgramSection::caption_password));
  });
}

void PasswordField::changed(const std::string& field_text) {
  std::string text = field_text;
  const std::string word = to_upper(text);
  if (word == "SAVE_SKIN" || word == "LOAD_SKIN") {
    if (word == "SAVE_SKIN") {
      host_.save_skin();
    } else {
      host_.load_skin();
    }
    // Emptying the field is itself a change: it locks and saves first, then
    // this evaluation goes on with the emptied text.
    host_.clear_field();
    text.clear();
    changed(text);
  }
  const std::string upper = to_upper(text);
  fill_empty_passwords();
  if (is_password(upper)) {
    unlock();
  } else if (!run_operator_word(to_upper(trim_blanks(text)))) {
    lock();
  }
  if (text.empty()) configuration_.save();
  if (upper == exit_password()) {
    host_.end_program();
    return;
  }
  if (!open_) {
    host_.close_help();
    host_.hide_buttons_panel();
  }
  host_.refresh_buttons();
}

void PasswordField::fill_empty_passwords() {
  const std::string fallback = to_upper(kBuiltInPassword);
  if (model_.get(&ProgramSection::caption_password).empty())
    model_.set(&ProgramSection::caption_password, fallback);
  if (model_.get(&ProgramSection::configuration_password).empty())
    model_.set(&ProgramSection::configuration_password, fallback);
}

bool PasswordField::is_password(const std::string& upper_text) const {
  const std::string service = to_upper(model_.get(&ProgramSection::service_password));
  // An empty service password means there is none.
  return (!service.empty() && upper_text == service) ||
         upper_text == to_upper(model_.get(&ProgramSection::configuration_password)) ||
         upper_text == to_upper(model_.get(&ProgramSection::caption_password));
}

bool PasswordField::run_operator_word(const std::string& word) {
  if (word == "MOUSE") {
    host_.open_mouse_window();
  } else if (word == "FFINDER" || word == "BFINDER") {
    model_.set(&ProgramSection::field_button, word == "BFINDER");
    host_.open_finder();
  } else {
    return false;
  }
  return true;
}

void PasswordField::unlock() {
  open_ = true;
  host_.show_unlocked_form();
  configuration_.append_to(Configuration::kPasswordTag, date_and_time_text(loop_));
  host_.close_help();
  configuration_.reload_check();
}

void PasswordField::lock() {
  open_ = false;
  host_.show_locked_form();
  host_.start_hide_buttons();
}

// An empty exit password would match the emptied field and end the program
// at start-up or at any click into the field, so it falls back to the default.
std::string PasswordField::exit_password() const {
  const std::string exit = to_upper(trim_blanks(model_.get(&ProgramSection::exit_password)));
  return exit.empty() ? "ZAP" : exit;
}

}  // namespace tavrin
