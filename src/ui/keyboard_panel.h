#pragma once

#include "ui/settings_panel.h"

namespace tavrin {

// FR_CFG_KB: the keyboard layout, the typing path, upper case, the character
// delay and the target window, and how the session lets lines be typed.
class KeyboardPanel : public SettingsPanel {
 public:
  KeyboardPanel(QWidget* parent, MainWindow& logic, SettingsModel& settings);
  // The backend that types ("X11", "RemoteDesktop portal", "none: why").
  void show_backend(const QString& backend);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* backend_;
};

}  // namespace tavrin
