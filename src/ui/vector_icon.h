#pragma once

#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <functional>

namespace tavrin {

// A picture drawn on demand at the size and scale asked for, so it stays crisp
// at any scale factor; the painter's pen colour comes from the palette.
using Drawing = std::function<void(QPainter& painter, const QRectF& box, const QPalette& palette)>;

QIcon vector_icon(Drawing drawing);

}  // namespace tavrin
