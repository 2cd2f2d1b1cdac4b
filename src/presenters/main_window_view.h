#pragma once

#include <string>

namespace tavrin {

// Where the help window opens: below the main window (from the tray), or as a
// modal window (the help picture while the configuration is locked).
enum class HelpPlacement { BelowWindow, Modal };

// What the main window's logic asks of the window on screen.
class MainWindowView {
 public:
  virtual ~MainWindowView() = default;

  virtual bool window_shown() const = 0;
  // Visible, in its normal state, on top of other windows, off the task bar.
  virtual void show_window() = 0;
  // Hidden behind the tray icon.
  virtual void hide_window() = 0;
  // Without a tray the window is minimised as any other window.
  virtual void minimise_window() = 0;
  virtual void focus_password_field() = 0;
  // Empties INP_PASS without evaluating it; the logic evaluates the change.
  virtual void clear_password_field() = 0;

  // Locked: the password strip alone. Unlocked: FR_MAIN shown, the field light green.
  virtual void show_form(bool unlocked) = 0;
  virtual void show_password_hint(bool shown) = 0;  // PIC_PASSWORD
  virtual void open_help(HelpPlacement placement) = 0;
  virtual void close_help() = 0;
  virtual void show_step_panel(bool shown) = 0;  // FR_STEP
  // One settings panel ("FR_CFG_TCPIP"), or none for an empty name.
  virtual void show_panel(const std::string& panel) = 0;
  virtual void show_read_only(bool shown) = 0;  // PIC_READONLY
  virtual void show_about(const std::string& text) = 0;
  // Opens a web or mail address with the desktop's own program for it.
  virtual void open_address(const std::string& address) = 0;
  // The operator's manual in a window of the program's own: no browser or network needed.
  // `page` is one of its pages ("filter-table.md"); the contents are "index.md".
  virtual void open_manual(const std::string& page) = 0;
};

// The tray icon; where no tray exists the window stays on the screen instead.
class TrayView {
 public:
  virtual ~TrayView() = default;
  virtual bool available() const = 0;
  // Adds the icon, or adds it again after the tray came back; harmless when present.
  virtual void add_icon(const std::string& tip) = 0;
};

}  // namespace tavrin
