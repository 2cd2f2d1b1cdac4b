#pragma once

#include <string>

#include "config_files/configuration.h"
#include "settings/settings_model.h"

namespace tavrin {

// What the password field does to the windows around it. The windows that a
// host does not have (help, buttons panel, mouse window, finder, skins) are
// left alone by default.
class PasswordFieldHost {
 public:
  virtual ~PasswordFieldHost() = default;
  // Unlocked: FR_MAIN shown, window grown, field light green, hint hidden.
  virtual void show_unlocked_form() = 0;
  // Locked: normal colour, FR_MAIN hidden, window cut to the password strip.
  virtual void show_locked_form() = 0;
  // The field's text was emptied by the logic (not by the operator).
  virtual void clear_field() = 0;
  virtual void end_program() = 0;
  virtual void close_help() {}
  virtual void hide_buttons_panel() {}
  virtual void open_mouse_window() {}
  virtual void open_finder() {}  // mode already set in SW_FIELD_BUTTON
  virtual void save_skin() {}
  virtual void load_skin() {}
  virtual void start_hide_buttons() {}  // START_HIDE
  virtual void refresh_buttons() {}     // BUTTONS_REFRESH
};

// The password field INP_PASS: evaluated on every change of its text. The
// text itself is never traced, processed or kept beyond the evaluation.
class PasswordField {
 public:
  PasswordField(SettingsModel& model, Configuration& configuration, PasswordFieldHost& host,
                const EventLoop& loop);

  // A change of the field's text (each keystroke, a paste, a click that empties it).
  void changed(const std::string& field_text);
  // A click into the field empties it.
  void clicked() { changed(std::string()); }

  // The configuration is open exactly while the field shows its light-green form.
  bool configuration_open() const { return open_; }

 private:
  void fill_empty_passwords();
  bool is_password(const std::string& upper_text) const;
  bool run_operator_word(const std::string& word);
  void unlock();
  void lock();
  std::string exit_password() const;

  SettingsModel& model_;
  Configuration& configuration_;
  PasswordFieldHost& host_;
  const EventLoop& loop_;
  Registrations actions_;
  bool open_ = false;
};

}  // namespace tavrin
