#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>

namespace tavrin {

// Shows a skin's picture on a control: a button that draws an icon takes it
// as its icon (and its pressed-state picture while it is held down); any
// other control shows the picture in place of its own drawing, at its natural
// size from the top left corner, with its child controls above it.
void show_skin_picture(QWidget* control, const QPixmap& picture);
void show_skin_pressed_picture(QAbstractButton* button, const QPixmap& picture);
// Whether the control draws an icon of its own.
bool draws_icon(const QWidget* control);

}  // namespace tavrin
