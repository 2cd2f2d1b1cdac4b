/*
 * Shows the mouse position window: two group boxes, each with an X and a Y label, whose pointers
 * land in the two arrays so that show_positions can write the four numbers. The window stays on
 * top and is raised each time show_topmost shows it.
 */
#include "ui/mouse_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace tavrin {

namespace {

// A frame with an X and a Y number; its labels go into `numbers`.
QGroupBox* position_frame(const QString& name, const QString& caption, const QString& prefix,
                          QLabel* (&numbers)[2]) {
  // Created without a parent; adding it to the window's layout reparents it.
  auto* frame = new QGroupBox(caption);
  frame->setObjectName(name);
  auto* layout = new QFormLayout(frame);
  const char* axes[] = {"X", "Y"};
  for (int i = 0; i < 2; ++i) {
    numbers[i] = new QLabel("0");
    // Names come out as the prefix with 0 for X and 1 for Y, e.g. AFF_POS_SCR(0).
    numbers[i]->setObjectName(QString("%1(%2)").arg(prefix).arg(i));
    numbers[i]->setAccessibleName(caption + " " + axes[i]);
    numbers[i]->setMinimumWidth(60);
    numbers[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addRow(QString(axes[i]) + ":", numbers[i]);
  }
  return frame;
}

}  // namespace

MouseWindow::MouseWindow() {
  setObjectName("F_MOUSE");
  setWindowTitle("Mouse Position");
  setAccessibleName("Mouse Position");
  // The flags are set before the window is first shown.
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(
      position_frame("Frame1(0)", "Position on the Screen", "AFF_POS_SCR", screen_position_label_));
  layout->addWidget(
      position_frame("Frame1(1)", "Position on the Window", "AFF_POS_WIN", window_position_label_));
}

void MouseWindow::show_topmost() {
  show();
  // Raised as well, since an already shown window may lie behind others.
  raise();
}

void MouseWindow::show_positions(const MousePositions& positions) {
  // Index 0 of each array holds X and index 1 holds Y, as position_frame filled them.
  screen_position_label_[0]->setText(QString::number(positions.screen_x));
  screen_position_label_[1]->setText(QString::number(positions.screen_y));
  window_position_label_[0]->setText(QString::number(positions.window_x));
  window_position_label_[1]->setText(QString::number(positions.window_y));
}

}  // namespace tavrin
