#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "presenters/main_window.h"
#include "ui/control_names.h"
#include "ui/setting_binder.h"

namespace tavrin {

// A settings panel shown over FR_MAIN at its fixed place (left 2820, top 2415
// twips), one at a time. Its OK button closes it and saves.
class SettingsPanel : public QFrame {
 public:
  static constexpr int kLeftTwips = 2820;
  static constexpr int kTopTwips = 2415;
  static constexpr int kWidthTwips = 6300;
  static constexpr int kHeightTwips = 4500;

  SettingsPanel(QWidget* parent, const char* name, const QString& title, int ok_index,
                MainWindow& logic, SettingsModel& settings);

 protected:
  // A child control at a fixed place (pixels inside the panel) with its name.
  template <typename Control>
  Control* place(Control* control, const QString& name, const QString& accessible, int left,
                 int top, int width, int height, const QString& tool_tip = QString());
  QLabel* caption(const QString& text, int left, int top, int width, int height = 20);

  MainWindow& logic_;
  SettingBinder binder_;
};

template <typename Control>
Control* SettingsPanel::place(Control* control, const QString& name, const QString& accessible,
                              int left, int top, int width, int height, const QString& tool_tip) {
  name_control(control, name, accessible, tool_tip);
  control->setGeometry(left, top, width, height);
  return control;
}

}  // namespace tavrin
