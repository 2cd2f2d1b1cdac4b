#pragma once

#include <QPainter>
#include <QPalette>
#include <QRectF>

namespace tavrin {

// The pictures of the filter editor, the debugger and their detached windows,
// drawn in the style of the main window's pictures.
namespace tool_pictures {

void arrow_up(QPainter& painter, const QRectF& box, const QPalette& palette);    // B_SEARCH_MOVE(0)
void arrow_down(QPainter& painter, const QRectF& box, const QPalette& palette);  // B_SEARCH_MOVE(1)
void enlarge(QPainter& painter, const QRectF& box, const QPalette& palette);  // the detached window
void pin_top(QPainter& painter, const QRectF& box, const QPalette& palette);  // PIC_TOP: on top
void pin_back(QPainter& painter, const QRectF& box,
              const QPalette& palette);                                      // PIC_BACK: not on top
void eraser(QPainter& painter, const QRectF& box, const QPalette& palette);  // clear the log
void copy(QPainter& painter, const QRectF& box, const QPalette& palette);    // to the clipboard
void binary(QPainter& painter, const QRectF& box, const QPalette& palette);  // the converter

}  // namespace tool_pictures
}  // namespace tavrin
