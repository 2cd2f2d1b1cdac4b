#include "wiring/buttons_wiring.h"

#include "buttons/button_commands.h"
#include "core/source_tag.h"
#include "platform/window_activation.h"
#include "ui/button_window_widget.h"
#include "wiring/desktop_wiring.h"
#include "wiring/program.h"

namespace tavrin {

namespace {
constexpr const char* kDefaultButtons = "Default_Buttons.CFG";
}

ButtonsWiring::ButtonsWiring(Program& program, MainWindow& main_window, MessageBox& messages)
    : program_(program), main_window_(main_window), panel_widget_(program.app.settings()) {
  Application& app = program.app;
  Configuration& configuration = app.configuration();
  ButtonServices s;
  s.loop = &program.loop;
  s.files = &program.files;
  s.messages = &messages;
  s.configuration_directory = [&configuration] { return configuration.directory(); };
  s.configuration_open = [&app] {
    const PasswordField* field = app.started_password_field();
    return field && field->configuration_open();
  };
  s.front_window = [this]() -> const FrontWindowRecord* {
    FrontWindowTracker* t = tracker();
    return t ? &t->record() : nullptr;
  };
  s.pause_tracker = [this] {
    if (FrontWindowTracker* t = tracker()) t->pause();
  };
  s.resume_tracker = [this] {
    if (FrontWindowTracker* t = tracker()) t->resume();
  };
  // The button windows never take the focus, so the window in front is mostly still there.
  // It is brought back by its handle, so another window of the same title never gets the
  // text; only a window that has gone is looked for by its title.
  s.bring_back = [&core = program.core](const FrontWindowRecord& front) {
    WindowActivation* windows = core.desktop.windows;
    if (front.handle == 0 || !windows) return;
    if (!windows->activate_by_handle(front.handle)) windows->activate_by_title(front.title);
  };
  s.send = [&processor = program.processor](const std::string& text) {
    processor.receive(std::string(text), Source::Button);
  };
  s.save_gate_open = [&configuration] {
    return configuration.save_gate() == Configuration::SaveGate::Open;
  };
  s.snapshot = [&configuration] { configuration.record_file_stamps(); };
  s.run = [&main_window] { main_window.minimise_clicked(); };
  s.movable = [&settings = app.settings()] {
    return settings.get(&ProgramSection::buttons_movable);
  };
  s.trace = [&trace = program.core.trace](const std::string& text) {
    trace.write(text, "BUTTONS:");
  };
  panel_ = std::make_unique<ButtonPanel>(std::move(s), panel_widget_, [this](ButtonWindow& window) {
    return std::make_unique<ButtonWindowWidget>(window, panel_widget_.window_groups());
  });
  panel_widget_.attach(*panel_);
  main_window_.set_buttons(panel_.get());

  configuration.hooks.save_buttons = [this] { panel_->save_default(); };
  configuration.hooks.reload_buttons = [this] {
    panel_->close_all();
    load_default_file();
  };
  // Switching the section off removes every button and the file; switching it
  // on again brings the file's buttons back. A load only sets the switch.
  SettingsModel& settings = app.settings();
  registered_ += settings.add_action(&ProgramSection::buttons_enabled, [this, &settings] {
    if (settings.loading()) return;
    if (!settings.get(&ProgramSection::buttons_enabled)) {
      panel_->remove_all();
    } else if (panel_->count() == 0) {
      load_default_file();
    }
  });
  registered_ += register_button_commands(program.core, *panel_);
}

ButtonsWiring::~ButtonsWiring() {
  main_window_.set_buttons(nullptr);
  Configuration& configuration = program_.app.configuration();
  configuration.hooks.save_buttons = nullptr;
  configuration.hooks.reload_buttons = nullptr;
  registered_.clear();
  panel_->close_all();
}

FrontWindowTracker* ButtonsWiring::tracker() const {
  return program_.desktop_events ? program_.desktop_events->tracker() : nullptr;
}

void ButtonsWiring::load_default_file() {
  if (!program_.app.settings().get(&ProgramSection::buttons_enabled)) return;
  panel_->load_button_file(program_.app.configuration().file_path(kDefaultButtons));
}

void ButtonsWiring::attach_desktop() {
  if (FrontWindowTracker* t = tracker()) {
    following_ = t->on_buttons_refresh([this] { panel_->refresh_buttons(); });
  }
  panel_->refresh_buttons();
}

}  // namespace tavrin
