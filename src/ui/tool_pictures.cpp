#include "ui/tool_pictures.h"

#include <QPainterPath>
#include <algorithm>

namespace tavrin::tool_pictures {

namespace {

QRectF square(const QRectF& area) {
  const qreal side = std::min(area.width(), area.height()) - 4;
  return QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
}

QPen outline(const QPalette& palette, const QRectF& box) {
  return QPen(palette.color(QPalette::WindowText), std::max(1.0, box.width() / 12.0), Qt::SolidLine,
              Qt::RoundCap, Qt::RoundJoin);
}

void triangle(QPainter& painter, const QRectF& area, const QPalette& palette, bool up) {
  const QRectF box = square(area);
  const qreal tip = up ? box.top() + box.height() * 0.15 : box.bottom() - box.height() * 0.15;
  const qreal base = up ? box.bottom() - box.height() * 0.2 : box.top() + box.height() * 0.2;
  QPainterPath path;
  path.moveTo(box.center().x(), tip);
  path.lineTo(box.right() - box.width() * 0.1, base);
  path.lineTo(box.left() + box.width() * 0.1, base);
  path.closeSubpath();
  painter.setPen(outline(palette, box));
  painter.setBrush(palette.color(QPalette::Highlight));
  painter.drawPath(path);
}

// A pin seen from the side: upright (held on top) or lying down.
void pin(QPainter& painter, const QRectF& area, const QPalette& palette, bool upright) {
  const QRectF box = square(area);
  painter.save();
  painter.translate(box.center());
  if (!upright) painter.rotate(70);
  const qreal s = box.width() / 2;
  painter.setPen(outline(palette, box));
  painter.setBrush(palette.color(QPalette::Highlight));
  painter.drawRoundedRect(QRectF(-s * 0.45, -s * 0.95, s * 0.9, s * 0.55), 2, 2);
  painter.drawLine(QPointF(-s * 0.7, -s * 0.35), QPointF(s * 0.7, -s * 0.35));
  painter.drawLine(QPointF(0, -s * 0.35), QPointF(0, s * 0.95));
  painter.restore();
}

}  // namespace

void arrow_up(QPainter& painter, const QRectF& box, const QPalette& palette) {
  triangle(painter, box, palette, true);
}

void arrow_down(QPainter& painter, const QRectF& box, const QPalette& palette) {
  triangle(painter, box, palette, false);
}

void enlarge(QPainter& painter, const QRectF& area, const QPalette& palette) {
  const QRectF box = square(area);
  painter.setPen(outline(palette, box));
  painter.setBrush(palette.color(QPalette::Base));
  painter.drawRect(box.adjusted(0, box.height() * 0.3, -box.width() * 0.3, 0));
  const QPointF corner = box.topRight();
  const qreal arm = box.width() * 0.4;
  painter.drawLine(corner, corner + QPointF(-arm, 0));
  painter.drawLine(corner, corner + QPointF(0, arm));
  painter.drawLine(corner, box.center());
}

void pin_top(QPainter& painter, const QRectF& box, const QPalette& palette) {
  pin(painter, box, palette, true);
}

void pin_back(QPainter& painter, const QRectF& box, const QPalette& palette) {
  pin(painter, box, palette, false);
}

void eraser(QPainter& painter, const QRectF& area, const QPalette& palette) {
  const QRectF box = square(area);
  painter.save();
  painter.translate(box.center());
  painter.rotate(-35);
  const qreal s = box.width() / 2;
  painter.setPen(outline(palette, box));
  painter.setBrush(palette.color(QPalette::Base));
  painter.drawRect(QRectF(-s * 0.9, -s * 0.4, s * 1.8, s * 0.8));
  painter.setBrush(palette.color(QPalette::Highlight));
  painter.drawRect(QRectF(-s * 0.9, -s * 0.4, s * 0.7, s * 0.8));
  painter.restore();
}

void copy(QPainter& painter, const QRectF& area, const QPalette& palette) {
  const QRectF box = square(area);
  const qreal w = box.width() * 0.62;
  const qreal h = box.height() * 0.72;
  painter.setPen(outline(palette, box));
  painter.setBrush(palette.color(QPalette::Base));
  painter.drawRect(QRectF(box.left(), box.top(), w, h));
  painter.drawRect(QRectF(box.right() - w, box.bottom() - h, w, h));
}

void binary(QPainter& painter, const QRectF& area, const QPalette& palette) {
  const QRectF box = square(area);
  painter.setPen(palette.color(QPalette::WindowText));
  QFont font = painter.font();
  font.setPixelSize(std::max(6, static_cast<int>(box.height() * 0.42)));
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRectF(box.left(), box.top(), box.width(), box.height() / 2), Qt::AlignCenter,
                   "0x");
  painter.drawText(QRectF(box.left(), box.center().y(), box.width(), box.height() / 2),
                   Qt::AlignCenter, "01");
}

}  // namespace tavrin::tool_pictures
