/*
 * Defines place, which names a child control through name_control, then sets its pixel geometry
 * inside the panel and returns the control so it can be kept.
 */
#pragma once

#include "ui/control_names.h"

namespace tavrin {

template <typename Control>
Control* SettingsPanel::place(Control* control, const QString& name, const QString& accessible,
                              int left, int top, int width, int height, const QString& tool_tip) {
  name_control(control, name, accessible, tool_tip);
  control->setGeometry(left, top, width, height);
  return control;
}

}  // namespace tavrin
