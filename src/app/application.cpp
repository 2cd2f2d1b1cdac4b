/*
 * Builds the program's settings model and configuration, then runs start-up in a fixed order:
 * built-in state, the instance check, command-line settings, pointer files and directories, the
 * skin, loading, and finally the password field with saves opened. Exit runs the registered steps
 * once, in the order they were added, and then calls the quit callback.
 */
#include "app/application.h"

#include "app/section_refresh.h"
#include "app/setting_bindings.h"
#include "config_files/interrupted_writes.h"
#include "config_files/setting_catalogue.h"

namespace tavrin {

Application::Application(LineCore& core, KeyboardSettings& keyboard, FileSystem& files,
                         DrivePaths drive, MessageBox* messages)
    : core_(core),
      configuration_(settings_, core.settings, files, core.loop, std::move(drive), messages) {
  define_settings(settings_);
  bindings_ += bind_core_settings(settings_, core);
  bindings_ += bind_keyboard_settings(settings_, keyboard);
  connect_section_refresh(settings_);
  configuration_.hooks.notice = [this](const std::string& text) {
    core_.trace.write(text, "CFG:");
  };
}

bool Application::start(const StartOptions& options, RunMode mode, InstanceMark* mark,
                        const std::string& working_directory, PasswordFieldHost& host) {
  const bool instance = mode != RunMode::Filter;
  settings_.set_loading(false);
  enter_built_in_state();
  // Saves stay gated through every loading step and are opened only after the password field
  // exists and the first-run test has looked at the files.
  configuration_.set_save_gate(Configuration::SaveGate::Loading);

  settings_.set(&ProgramSection::instance, options.instance_suffix);
  // A filter run, a named instance or a missing mark skips the claim, and a refused claim returns
  // before any file is read or directory created.
  if (instance && !options.named_instance && mark != nullptr && !mark->claim()) return false;

  if (options.separator)
    settings_.set(&ProcessingSection::separator, std::string(1, *options.separator));
  if (options.two_key_events) settings_.set(&TypingSection::two_key_events, true);

  configuration_.read_pointer_files(working_directory);
  if (instance) {
    if (const auto failure = configuration_.create_directories())
      core_.trace.write(*failure, "CFG:");
    finish_interrupted_writes(configuration_.files(), configuration_.directory(), core_.trace);
  }
  // The skin reads the pointer files and creates the directories again itself.
  if (instance) host.load_skin();
  configuration_.load();
  if (configuration_.hooks.reload_buttons) configuration_.hooks.reload_buttons();
  // Hand edits are picked up within 5 s in every way to run, with or without a pointer file.
  if (instance) configuration_.start_reload_timer(Configuration::kReloadCheckMs);

  password_field_ = std::make_unique<PasswordField>(settings_, configuration_, host, core_.loop);
  password_field_->changed(std::string());

  FileSystem& files = configuration_.files();
  // First run is judged after loading but before saves are opened, so no save of this start-up can
  // have written the general file yet.
  first_run_ = !files.exists(configuration_.file_path(Configuration::kGeneral));
  configuration_.set_save_gate(Configuration::SaveGate::Open);
  host.start_hide_buttons();
  settings_.refresh_sections();
  return true;
}

void Application::enter_built_in_state() {
  settings_.set(&OutputSection::file, true);
  settings_.set(&TypingSection::char_delay, "0");
  settings_.set(&TypingSection::capture, false);
  settings_.set(&PluginSection::enabled, false);
  settings_.refresh_sections();
}

void Application::exit() {
  if (exited_) return;
  exited_ = true;
  // A step may remove later steps (a channel closing takes another down): each one still there
  // when its turn comes runs.
  std::vector<unsigned long> ids;
  // The ids are copied first because a step may erase entries, which would break an iteration over
  // the map itself, and since the map is ordered by id, steps run in the order added.
  for (const auto& [id, step] : exit_steps_) ids.push_back(id);
  for (const unsigned long id : ids) {
    const auto found = exit_steps_.find(id);
    if (found == exit_steps_.end()) continue;
    // The step is copied out so it stays alive even when running it erases its own entry.
    const std::function<void()> step = found->second;
    step();
  }
  if (quit_) quit_();
}

Registration Application::add_exit_step(std::function<void()> step) {
  const unsigned long id = next_exit_step_++;
  exit_steps_.emplace(id, std::move(step));
  return Registration(lifetime_.token(), [this, id] { exit_steps_.erase(id); });
}

std::string Application::window_title() const {
  // A skin's title replaces the whole built-in one, instance suffix included.
  if (title_) return *title_;
  return std::string("Tavrin Serial/File/TCP Port and Keyboard ") + kVersion +
         settings_.get(&ProgramSection::instance);
}

}  // namespace tavrin
