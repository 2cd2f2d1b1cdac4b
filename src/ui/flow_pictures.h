#pragma once

#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QRectF>

namespace tavrin {

// The pictures of the main window, drawn as vectors in one style: outlines in
// the palette's text colour, so they read on light and dark palettes alike.
namespace flow_pictures {

// The status colours of the system's rules, used for status and nothing else.
inline const QColor kLightGreen(0x80, 0xFF, 0x80);  // &H80FF80: open, connected, present
inline const QColor kLightRed(0xFF, 0x80, 0x80);    // ROUGE &H8080FF: error
inline const QColor kErrorArrow(0xD0, 0x20, 0x20);

void gear(QPainter& painter, const QRectF& box, const QPalette& palette, int phase = 0);
void wrench(QPainter& painter, const QRectF& box, const QPalette& palette);
void help(QPainter& painter, const QRectF& box, const QPalette& palette);
void info(QPainter& painter, const QRectF& box, const QPalette& palette);
void minimise(QPainter& painter, const QRectF& box, const QPalette& palette);
void key(QPainter& painter, const QRectF& box, const QPalette& palette);
void disk(QPainter& painter, const QRectF& box, const QPalette& palette);
void lock(QPainter& painter, const QRectF& box, const QPalette& palette);
// A plus sign on a small key: add an on-screen button.
void add_key(QPainter& painter, const QRectF& box, const QPalette& palette);
void error_arrow(QPainter& painter, const QRectF& box);
// A data arrow from one point to another, its head at `to`.
void flow_arrow(QPainter& painter, QPointF from, QPointF to, const QColor& colour);
// An ON/OFF slide switch.
void slide_switch(QPainter& painter, const QRectF& box, const QPalette& palette, bool on,
                  bool has_focus);

}  // namespace flow_pictures
}  // namespace tavrin
