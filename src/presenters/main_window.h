#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/application.h"
#include "buttons/button_panel.h"
#include "config_files/session_autostart.h"
#include "platform/event_loop.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "presenters/main_window_view.h"
#include "presenters/tool_windows.h"

namespace tavrin {

class Skin;

// The behaviour of the main window F_MAIN: its locked and unlocked forms, the
// tray icon and the tray click, minimising to the tray, the first-use help,
// the settings panels (one at a time) and the switches of the data-flow
// picture. The widgets only forward clicks here and draw what they are told.
class MainWindow : public PasswordFieldHost {
 public:
  static constexpr int kTrayRefreshMs = 5000;  // TIM_REFRESH_TRAYICON
  static constexpr size_t kTrayTipLength = 64;
  static constexpr const char* kManualContents = "index.md";
  // Tavrin has no web site or support address of its own: support is the manual's page on
  // problems, and the web site link shows only when a skin gives it an address.
  static constexpr const char* kManualTroubleshooting = "troubleshooting.md";

  MainWindow(Application& app, EventLoop& loop, MainWindowView& view, TrayView& tray);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The end of start-up, once the configuration is loaded and the field
  // evaluated: the window goes behind the tray icon (or stays on the screen
  // where there is no tray), shows itself at a first start, and shows the
  // first-use help when there was no GENERAL.CFG.
  void start();

  // TRAY_CLICK: a click or a double click on the icon (each message once).
  void tray_clicked();
  // Another start of the same instance asks for the window: it is shown as from the tray,
  // or brought to the front when it is shown already.
  void show_requested() { show_from_tray(); }
  void minimise_clicked();  // B_MIN
  // The window manager's close (its button, Alt+F4): only the exit password ends the
  // program, so the window goes the way of the minimise button.
  void close_requested() { minimise_clicked(); }
  void help_clicked();                        // B_HLP(0)
  void step_close_clicked();                  // B_STEP_CLOSE, B_STEP_CLOSE2
  void hint_clicked();                        // PIC_PASSWORD
  void open_panel(const std::string& panel);  // B_CFG_SERIAL ... open their FR_CFG_ panel
  void ok_clicked();                          // B_OK_DIALOG(n)
  void save_clicked();                        // B_SAVE
  void about_clicked();                       // B_ABOUT_ME
  void manual_clicked();                      // PIC_MAN, PIC_MANUAL, Command3: the manual window
  // B_HELP_PREF_SUF, PIC_MANUAL_SMALL: the manual at the page about the panel.
  void manual_page_clicked(const std::string& page);
  void support_clicked();  // URL_SUPPORT: the manual's troubleshooting page
  // "Start with the session" (CHK_AUTOSTART): offered where the program can start itself.
  void set_session_autostart(SessionAutostart* autostart) { autostart_ = autostart; }
  bool can_start_with_session() const { return autostart_ != nullptr; }
  bool starts_with_session() const { return autostart_ != nullptr && autostart_->enabled(); }
  void start_with_session_clicked(bool on);
  // A link a skin gave its own address.
  void open_link(const std::string& address) { view_.open_address(address); }
  // A double click on the window's background minimises it.
  void background_double_clicked();
  void direction_clicked(int index);  // SW_OUTPUT_PIC(index)
  // The sections of the data-flow picture, each with its enable switch (SW_ENABLE_...).
  enum class Section { Serial, File, Tcp, Plugin, Keyboard, Buttons };
  void enable_clicked(Section section, bool on);
  void change_passwords_clicked(InputBox& input, MessageBox& messages);  // B_PASSWORD_EDIT
  // A typed character or an edit of INP_PASS.
  void password_edited(const std::string& text);
  void password_field_clicked();
  void add_button_clicked();    // IMG_ADD_BUTTON
  void edit_buttons_clicked();  // IMG_EDIT_BUTTON

  const std::string& panel() const { return panel_; }
  std::string tray_tip() const;
  // The tray tip a skin gives, in place of the built-in one; shown at once.
  void set_tray_tip(const std::string& tip);
  // What SAVE_SKIN and LOAD_SKIN (and start-up) save and apply.
  void use_skin(Skin* skin) { skin_ = skin; }
  std::string about_text() const;
  // The support e-mail: subject "Request Support :" and the window title, body "Your Question: ".
  bool tray_used() const { return tray_used_; }

  // PasswordFieldHost
  void show_unlocked_form() override;
  void show_locked_form() override;
  void clear_field() override { view_.clear_password_field(); }
  void end_program() override { app_.exit(); }
  void close_help() override { view_.close_help(); }
  void open_mouse_window() override {
    if (tools_) tools_->open_mouse_window();
  }
  void open_finder() override {
    if (tools_) tools_->open_finder();
  }
  void hide_buttons_panel() override {
    if (buttons_) buttons_->hide_panel();
  }
  void start_hide_buttons() override {
    if (buttons_) buttons_->start_hide();
  }
  void refresh_buttons() override {
    if (buttons_) buttons_->refresh_buttons();
  }
  // The mouse window and the finder, once the desktop is connected.
  void set_tool_windows(ToolWindows* tools) { tools_ = tools; }
  // The on-screen buttons' control panel, while it exists.
  void set_buttons(ButtonPanel* buttons) { buttons_ = buttons; }
  void save_skin() override;
  void load_skin() override;

 private:
  bool password_tag_missing() const;
  void show_from_tray();
  void hide_to_tray();
  void refresh_tray();

  Application& app_;
  MainWindowView& view_;
  TrayView& tray_;
  ToolWindows* tools_ = nullptr;
  ButtonPanel* buttons_ = nullptr;
  std::unique_ptr<Timer> tray_refresh_timer_;
  SessionAutostart* autostart_ = nullptr;
  std::string panel_;
  bool tray_used_ = false;
  bool handling_tray_click_ = false;
  std::optional<std::string> skin_tray_tip_;
  Skin* skin_ = nullptr;
};

}  // namespace tavrin
