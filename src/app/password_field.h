#pragma once

#include <string>

#include "app/configuration.h"
#include "app/settings_model.h"

namespace tavrin {

// What the password field does to the windows around it.
class PasswordFieldHost {
 public:
  virtual ~PasswordFieldHost() = default;
  // Unlocked: FR_MAIN shown, window grown, field light green, hint hidden.
  virtual void show_unlocked_form() = 0;
  // Locked: normal colour, FR_MAIN hidden, window cut to the password strip.
  virtual void show_locked_form() = 0;
  // The field's text was emptied by the logic (not by the operator).
  virtual void clear_field() = 0;
  virtual void close_help() = 0;
  virtual void hide_buttons_panel() = 0;
  virtual void open_mouse_window() = 0;
  virtual void open_finder() = 0;  // mode already set in SW_FIELD_BUTTON
  virtual void save_skin() = 0;
  virtual void load_skin() = 0;
  virtual void start_hide_buttons() = 0;  // START_HIDE
  virtual void refresh_buttons() = 0;     // BUTTONS_REFRESH
  virtual void end_program() = 0;
  virtual std::string date_and_time() const = 0;  // for PASSWORD.TAG
};

// The password field INP_PASS: evaluated on every change of its text. The
// text itself is never traced, processed or kept beyond the evaluation.
class PasswordField {
 public:
  PasswordField(SettingsModel& model, Configuration& configuration, PasswordFieldHost& host);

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
  bool open_ = false;
};

}  // namespace tavrin
