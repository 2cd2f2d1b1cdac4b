#include "presenters/main_window.h"

#include <iterator>

#include "presenters/password_change.h"
#include "presenters/skin.h"

namespace tavrin {

MainWindow::MainWindow(Application& app, EventLoop& loop, MainWindowView& view, TrayView& tray)
    : app_(app),
      view_(view),
      tray_(tray),
      tray_refresh_timer_(loop.create_timer([this] { refresh_tray(); })) {
  app_.configuration().hooks.read_only_changed = [this](bool read_only) {
    view_.show_read_only(read_only);
  };
}

MainWindow::~MainWindow() { app_.configuration().hooks.read_only_changed = nullptr; }

void MainWindow::start() {
  view_.show_panel(std::string());
  tray_used_ = tray_.available();
  if (tray_used_) {
    view_.hide_window();
    tray_.add_icon(tray_tip());
    // The icon is added again every 5 s, so it comes back when the tray restarts.
    tray_refresh_timer_->start(kTrayRefreshMs);
    if (password_tag_missing()) tray_clicked();
  } else {
    // Nobody may end up with a program they cannot see.
    show_from_tray();
  }
  view_.focus_password_field();
  if (app_.first_run()) view_.show_step_panel(true);
}

void MainWindow::tray_clicked() {
  // A message that arrives while the previous one is handled is dropped.
  if (handling_tray_click_) return;
  handling_tray_click_ = true;
  if (view_.window_shown()) {
    hide_to_tray();
  } else {
    show_from_tray();
  }
  handling_tray_click_ = false;
}

void MainWindow::show_from_tray() {
  view_.show_window();
  view_.focus_password_field();
  if (password_tag_missing()) {
    view_.show_password_hint(true);
    view_.open_help(HelpPlacement::BelowWindow);
  }
}

void MainWindow::hide_to_tray() {
  if (tray_used_) {
    view_.hide_window();
  } else {
    view_.minimise_window();
  }
  view_.close_help();
}

void MainWindow::refresh_tray() {
  if (tray_.available()) {
    tray_.add_icon(tray_tip());
  } else if (!view_.window_shown()) {
    // The tray went away while the window was hidden behind it.
    show_from_tray();
  }
}

void MainWindow::minimise_clicked() {
  view_.clear_password_field();
  password_edited(std::string());  // locks and saves
  hide_to_tray();
}

void MainWindow::help_clicked() {
  view_.close_help();
  view_.show_step_panel(true);
  if (!app_.password_field().configuration_open()) {
    view_.show_password_hint(true);
    view_.open_help(HelpPlacement::Modal);
  }
}

void MainWindow::step_close_clicked() { view_.show_step_panel(false); }

void MainWindow::hint_clicked() { view_.show_password_hint(false); }

void MainWindow::open_panel(const std::string& panel) {
  panel_ = panel;
  view_.show_panel(panel_);
}

void MainWindow::ok_clicked() {
  open_panel(std::string());
  app_.configuration().save();
}

void MainWindow::save_clicked() { app_.configuration().save(); }

void MainWindow::about_clicked() { view_.show_about(about_text()); }

void MainWindow::background_double_clicked() { hide_to_tray(); }

void MainWindow::manual_clicked() { view_.open_manual(kManualContents); }

void MainWindow::manual_page_clicked(const std::string& page) { view_.open_manual(page); }

void MainWindow::support_clicked() { view_.open_manual(kManualTroubleshooting); }

std::string MainWindow::about_text() const {
  return app_.window_title() + "\n\nVersion " + Application::kVersion +
         "\n\nA keyboard wedge: data from serial ports, files, TCP, the plugin link and "
         "on-screen " +
         "buttons, typed where the focus is or sent on.\n\nThe manual: the Manual link of the " +
         "window.";
}

void MainWindow::direction_clicked(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kOutputs))) return;
  SettingsModel& settings = app_.settings();
  settings.set(kOutputs[index], !settings.get(kOutputs[index]));
}

void MainWindow::enable_clicked(Section section, bool on) {
  SettingsModel& settings = app_.settings();
  switch (section) {
    case Section::Serial:
      settings.set(&SerialSection::enabled, on);
      break;
    case Section::File:
      settings.set(&FileSection::enabled, on);
      break;
    case Section::Tcp:
      settings.set(&TcpSection::enabled, on);
      break;
    case Section::Plugin:
      settings.set(&PluginSection::enabled, on);
      break;
    case Section::Keyboard:
      settings.set(&TypingSection::enabled, on);
      break;
    case Section::Buttons:
      settings.set(&ProgramSection::buttons_enabled, on);
      break;
  }
  settings.refresh_sections();
  // Switching the plugin section on also switches its output on.
  if (section == Section::Plugin && on) settings.set(&PluginSection::input_status, "1");
}

void MainWindow::change_passwords_clicked(InputBox& input, MessageBox& messages) {
  change_passwords(app_.settings(), app_.configuration(), input, messages);
}

void MainWindow::password_edited(const std::string& text) { app_.password_field().changed(text); }

void MainWindow::password_field_clicked() {
  view_.clear_password_field();
  app_.password_field().clicked();
}

void MainWindow::add_button_clicked() {
  if (buttons_) buttons_->add_clicked();
}

void MainWindow::edit_buttons_clicked() {
  if (buttons_) buttons_->show_panel();
}

std::string MainWindow::tray_tip() const {
  const std::string instance = app_.settings().get(&ProgramSection::instance);
  std::string tip =
      skin_tray_tip_ ? *skin_tray_tip_ : "Tavrin" + (instance.empty() ? "" : " " + instance);
  if (tip.size() > kTrayTipLength) tip.resize(kTrayTipLength);
  return tip;
}

void MainWindow::set_tray_tip(const std::string& tip) {
  // The tip ends at a character of code 0, as the tray takes it.
  skin_tray_tip_ = tip.substr(0, tip.find('\0'));
  if (tray_used_) tray_.add_icon(tray_tip());
}

void MainWindow::save_skin() {
  if (skin_ != nullptr) skin_->save();
}

void MainWindow::load_skin() {
  if (skin_ != nullptr) skin_->apply();
}

void MainWindow::show_unlocked_form() {
  view_.show_form(true);
  view_.show_password_hint(false);
}

void MainWindow::show_locked_form() { view_.show_form(false); }

bool MainWindow::password_tag_missing() const {
  const Configuration& configuration = app_.configuration();
  return !configuration.files().exists(configuration.file_path(Configuration::kPasswordTag));
}

void MainWindow::start_with_session_clicked(bool on) {
  if (autostart_ != nullptr) autostart_->set_enabled(on);
}

}  // namespace tavrin
