#pragma once

#include <QLabel>
#include <QWidget>

#include "presenters/mouse_position.h"

namespace tavrin {

// F_MOUSE on the screen: two frames, "Position on the Screen" and "Position
// on the Window", each with its X and Y in twips.
class MouseWindow : public QWidget, public MousePositionView {
 public:
  MouseWindow();

  void show_topmost() override;
  bool shown() const override { return isVisible(); }
  void show_positions(const MousePositions& positions) override;

 private:
  QLabel* screen_position_label_[2] = {};
  QLabel* window_position_label_[2] = {};
};

}  // namespace tavrin
