#pragma once

#include <QFrame>

#include "presenters/main_window.h"

namespace tavrin {

// FR_STEP: the five steps to configure, for a first use and from the help picture.
class StepPanel : public QFrame {
 public:
  StepPanel(QWidget* parent, MainWindow& logic);
};

}  // namespace tavrin
