#pragma once

#include <QWidget>

namespace tavrin {

// Dialogs and tool windows come up above the window they were opened from, with the keyboard
// focus, under any window manager and without one.

// The window a dialog opened now belongs to: the active window, else `fallback` while it is
// shown; nullptr when neither is.
QWidget* opening_window(QWidget* fallback);

// Makes `window` the opener's child (the window manager keeps it above its parent) unless it
// has a parent already.
void attach_to_opener(QWidget& window, QWidget* opener);

// Shows `window` fully on its screen (frame included), raises it and gives it the focus. A
// child of a window kept on top is kept on top too, or it would be stacked below its parent.
void bring_forward(QWidget& window);

// Moves and, where it is too large, shrinks `window` so that it lies fully on its screen.
void fit_on_screen(QWidget& window);

}  // namespace tavrin
