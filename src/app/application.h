#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/password_field.h"
#include "app/version.h"
#include "config_files/configuration.h"
#include "core/line_core.h"
#include "desktop/keyboard_settings.h"
#include "platform/instance_mark.h"
#include "settings/settings_model.h"

namespace tavrin {

// The program's settings, configuration files and password field, with the
// start-up order and the exit steps that tie them together.
class Application {
 public:
  static constexpr const char* kVersion = kProgramVersion;  // AFF_VERSION

  Application(LineCore& core, KeyboardSettings& keyboard, FileSystem& files, DrivePaths drive,
              MessageBox* messages);

  SettingsModel& settings() { return settings_; }
  Configuration& configuration() { return configuration_; }
  PasswordField& password_field() { return *password_field_; }
  // Null until start-up has made the password field.
  const PasswordField* started_password_field() const { return password_field_.get(); }

  // Runs the start-up steps; false when the program must end at once because
  // another default instance runs. Nothing is touched before that test.
  bool start(const StartOptions& options, RunMode mode, InstanceMark* mark,
             const std::string& working_directory, PasswordFieldHost& host);

  // Closing steps of the channels, run at exit in the order added, each while its handle lives.
  Registration add_exit_step(std::function<void()> step);
  void set_quit(std::function<void()> quit) { quit_ = std::move(quit); }
  // Closes the channels and ends the program without saving; runs once.
  void exit();

  std::string window_title() const;
  // The title a skin gives the window, in place of the built-in one.
  void set_window_title(std::string title) { title_ = std::move(title); }
  // No GENERAL.CFG: the first-run help panel is shown.
  bool first_run() const { return first_run_; }

 private:
  void enter_built_in_state();

  LineCore& core_;
  SettingsModel settings_;
  Configuration configuration_;
  Registrations bindings_;
  std::unique_ptr<PasswordField> password_field_;
  std::map<unsigned long, std::function<void()>> exit_steps_;  // by registration number
  unsigned long next_exit_step_ = 0;
  std::function<void()> quit_;
  bool exited_ = false;
  bool first_run_ = false;
  std::optional<std::string> title_;
  RegistryLifetime lifetime_;
};

}  // namespace tavrin
