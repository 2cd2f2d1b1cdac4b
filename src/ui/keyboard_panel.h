#pragma once

#include "ui/settings_panel.h"

namespace tavrin {

// FR_CFG_KB: the keyboard layout, the typing path, upper case, the character
// delay and the target window.
class KeyboardPanel : public SettingsPanel {
 public:
  KeyboardPanel(QWidget* parent, MainWindow& logic, SettingsModel& settings);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tavrin
