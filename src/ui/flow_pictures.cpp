/*
 * Draws the main window's pictures with QPainter into any rectangle, sizing every shape from the
 * box it is given. Most pictures first shrink the area to a centred square with square() and take
 * their pen from outline(), whose width grows with the box. Fills come from palette roles, so they
 * follow light and dark palettes. Each function sets pen, brush and font on the painter and leaves
 * them changed, so a caller drawing more afterwards must set its own. error_arrow and flow_arrow
 * use fixed or passed-in colours instead of the palette.
 */
#include "ui/flow_pictures.h"

#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace tavrin::flow_pictures {

namespace {

QPen outline(const QPalette& palette, const QRectF& box) {
  // The pen is one fourteenth of the box width, but never thinner than 1. A 28-pixel box gives 2;
  // a 10-pixel box would give 0.71 and is raised to 1.
  return QPen(palette.color(QPalette::WindowText), std::max(1.0, box.width() / 14.0), Qt::SolidLine,
              Qt::RoundCap, Qt::RoundJoin);
}

QRectF square(const QRectF& box) {
  // Example: a 40×20 box at the origin gives a 20×20 square spanning x 10–30 and y 0–20.
  const qreal side = std::min(box.width(), box.height());
  return QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
}

// A letter in a circle: the help and about buttons.
void circled_letter(QPainter& painter, const QRectF& area, const QPalette& palette,
                    const char* letter, bool italic) {
  // The 1-pixel inset keeps the pen's outer half inside the area.
  const QRectF box = square(area).adjusted(1, 1, -1, -1);
  painter.setPen(outline(palette, box));
  painter.setBrush(palette.color(QPalette::Base));
  painter.drawEllipse(box);
  QFont font = painter.font();
  // The letter is 70% of the circle's height.
  font.setPixelSize(static_cast<int>(box.height() * 0.7));
  font.setBold(true);
  font.setItalic(italic);
  painter.setFont(font);
  painter.drawText(box, Qt::AlignCenter, letter);
}

}  // namespace

void gear(QPainter& painter, const QRectF& area, const QPalette& palette, int phase) {
  // The gear outline has 16 corners, alternating between the outer and inner radius; each corner
  // is a short chord of ±0.18 rad around its angle. Corners are π/8 apart, so teeth repeat every
  // π/4 (45°).
  const QRectF box = square(area).adjusted(1, 1, -1, -1);
  const QPointF centre = box.center();
  const qreal outer = box.width() / 2;
  const qreal inner = outer * 0.72;
  const int teeth = 8;
  // Each phase step turns the gear by π/12 (15°). Phases 0, 1 and 2 give 0°, 15° and 30°, and a
  // fourth step would land on 45°, one whole tooth. A three-frame cycle therefore looks like
  // steady turning.
  const qreal turn = phase * std::numbers::pi / teeth / 1.5;
  QPainterPath path;
  for (int i = 0; i < teeth * 2; ++i) {
    const qreal radius = (i % 2 == 0) ? outer : inner;
    const qreal a0 = turn + i * std::numbers::pi / teeth - 0.18;
    const qreal a1 = turn + i * std::numbers::pi / teeth + 0.18;
    const QPointF p0 = centre + QPointF(std::cos(a0) * radius, std::sin(a0) * radius);
    const QPointF p1 = centre + QPointF(std::cos(a1) * radius, std::sin(a1) * radius);
    // The first corner starts the subpath; every later one joins it with a line.
    if (i == 0) {
      path.moveTo(p0);
    } else {
      path.lineTo(p0);
    }
    path.lineTo(p1);
  }
  path.closeSubpath();
  // The hub circle is added to the same path. Under the path's default odd-even fill it is left
  // unfilled, as a hole.
  path.addEllipse(centre, outer * 0.3, outer * 0.3);
  painter.setPen(outline(palette, box));
  painter.setBrush(palette.color(QPalette::Button));
  painter.drawPath(path);
}

void wrench(QPainter& painter, const QRectF& area, const QPalette& palette) {
  const QRectF box = square(area).adjusted(2, 2, -2, -2);
  painter.setPen(outline(palette, box));
  painter.setBrush(Qt::NoBrush);
  // A small gear with a slider below: "settings".
  gear(painter, QRectF(box.left(), box.top(), box.width() * 0.62, box.height() * 0.62), palette);
  const qreal y = box.bottom() - box.height() * 0.12;
  // gear() left its own, thinner pen from its smaller box, so the wrench's pen is set again.
  painter.setPen(outline(palette, box));
  painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
  painter.setBrush(palette.color(QPalette::Highlight));
  // The slider knob sits at 70% of the width, filled with the highlight colour.
  painter.drawEllipse(QPointF(box.left() + box.width() * 0.7, y), box.width() * 0.1,
                      box.width() * 0.1);
}

void add_key(QPainter& painter, const QRectF& area, const QPalette& palette) {
  const QRectF box = square(area).adjusted(2, 2, -2, -2);
  painter.setPen(outline(palette, box));
  painter.setBrush(palette.color(QPalette::Button));
  // Corner radius is 18% of the width; each plus arm is 26%, so the plus spans 52%.
  painter.drawRoundedRect(box, box.width() * 0.18, box.width() * 0.18);
  const QPointF c = box.center();
  const qreal arm = box.width() * 0.26;
  painter.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
  painter.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
}

void help(QPainter& painter, const QRectF& area, const QPalette& palette) {
  circled_letter(painter, area, palette, "?", false);
}

void info(QPainter& painter, const QRectF& area, const QPalette& palette) {
  circled_letter(painter, area, palette, "i", true);
}

void minimise(QPainter& painter, const QRectF& area, const QPalette& palette) {
  const QRectF box = square(area).adjusted(3, 3, -3, -3);
  painter.setPen(outline(palette, box));
  // An arrow down into the tray.
  painter.drawLine(QPointF(box.center().x(), box.top()),
                   QPointF(box.center().x(), box.bottom() - box.height() * 0.25));
  painter.drawLine(QPointF(box.left() + box.width() * 0.25, box.center().y()),
                   QPointF(box.center().x(), box.bottom() - box.height() * 0.25));
  painter.drawLine(QPointF(box.right() - box.width() * 0.25, box.center().y()),
                   QPointF(box.center().x(), box.bottom() - box.height() * 0.25));
  painter.drawLine(QPointF(box.left(), box.bottom()), QPointF(box.right(), box.bottom()));
}

void key(QPainter& painter, const QRectF& area, const QPalette& palette) {
  const QRectF box = square(area).adjusted(2, 2, -2, -2);
  painter.setPen(outline(palette, box));
  painter.setBrush(Qt::NoBrush);
  // The ring has a radius of 22% of the width and touches the left edge. The shaft runs to the
  // right edge, with two teeth hanging down: 20% long at 8% from the right and 16% long at 28%
  // from the right.
  const qreal r = box.width() * 0.22;
  const QPointF ring(box.left() + r, box.center().y());
  painter.drawEllipse(ring, r, r);
  painter.drawLine(QPointF(ring.x() + r, ring.y()), QPointF(box.right(), ring.y()));
  painter.drawLine(QPointF(box.right() - box.width() * 0.08, ring.y()),
                   QPointF(box.right() - box.width() * 0.08, ring.y() + box.height() * 0.2));
  painter.drawLine(QPointF(box.right() - box.width() * 0.28, ring.y()),
                   QPointF(box.right() - box.width() * 0.28, ring.y() + box.height() * 0.16));
}

void disk(QPainter& painter, const QRectF& area, const QPalette& palette) {
  const QRectF box = square(area).adjusted(2, 2, -2, -2);
  painter.setPen(outline(palette, box));
  painter.setBrush(palette.color(QPalette::Base));
  painter.drawRoundedRect(box, box.width() * 0.1, box.width() * 0.1);
  // The shutter is at the top: half the width, centred, and 32% tall. The label fills the lower
  // 45% of the height across 64% of the width.
  painter.drawRect(
      QRectF(box.left() + box.width() * 0.25, box.top(), box.width() * 0.5, box.height() * 0.32));
  painter.drawRect(QRectF(box.left() + box.width() * 0.18, box.top() + box.height() * 0.55,
                          box.width() * 0.64, box.height() * 0.45));
}

void lock(QPainter& painter, const QRectF& area, const QPalette& palette) {
  const QRectF box = square(area).adjusted(2, 1, -2, -1);
  painter.setPen(outline(palette, box));
  painter.setBrush(Qt::NoBrush);
  const QRectF shackle(box.left() + box.width() * 0.22, box.top(), box.width() * 0.56,
                       box.height() * 0.6);
  // Angles are in sixteenths of a degree, so 0 to 180×16 draws the upper half of the shackle
  // rectangle.
  painter.drawArc(shackle, 0, 180 * 16);
  // The legs run from the arc's ends down to 45% of the height, where the body starts.
  painter.drawLine(QPointF(shackle.left(), shackle.center().y()),
                   QPointF(shackle.left(), box.top() + box.height() * 0.45));
  painter.drawLine(QPointF(shackle.right(), shackle.center().y()),
                   QPointF(shackle.right(), box.top() + box.height() * 0.45));
  painter.setBrush(palette.color(QPalette::Button));
  painter.drawRoundedRect(
      QRectF(box.left(), box.top() + box.height() * 0.45, box.width(), box.height() * 0.55), 2, 2);
}

// The arrow points right and is not squared, so it stretches with the widget. The head takes 45%
// of the width. The shaft reaches 22% of the height above and below the centre. The "!" is centred
// in the part left of the head's middle.
void error_arrow(QPainter& painter, const QRectF& area) {
  const QRectF box = area.adjusted(1, 1, -1, -1);
  QPainterPath path;
  const qreal head = box.width() * 0.45;
  const qreal shaft = box.height() * 0.22;
  path.moveTo(box.right(), box.center().y());
  path.lineTo(box.right() - head, box.top());
  path.lineTo(box.right() - head, box.center().y() - shaft);
  path.lineTo(box.left(), box.center().y() - shaft);
  path.lineTo(box.left(), box.center().y() + shaft);
  path.lineTo(box.right() - head, box.center().y() + shaft);
  path.lineTo(box.right() - head, box.bottom());
  path.closeSubpath();
  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(kErrorArrow);
  painter.drawPath(path);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPixelSize(static_cast<int>(box.height() * 0.5));
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRectF(box.left(), box.top(), box.width() - head / 2, box.height()),
                   Qt::AlignCenter, "!");
}

void flow_arrow(QPainter& painter, QPointF from, QPointF to, const QColor& colour) {
  const QLineF line(from, to);
  const qreal head = 9;
  // y is negated because screen y grows downward. The wing offsets negate it back.
  const qreal angle = std::atan2(-line.dy(), line.dx());
  // The wings sit 9 pixels back from the tip, 0.45 rad to each side. Example: from (0,0) to
  // (100,0), the wings land at about (91.9, −3.9) and (91.9, 3.9).
  const QPointF left = to - QPointF(std::cos(angle - 0.45) * head, -std::sin(angle - 0.45) * head);
  const QPointF right = to - QPointF(std::cos(angle + 0.45) * head, -std::sin(angle + 0.45) * head);
  painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The shaft stops 0.6 × head = 5.4 pixels short of the tip, so its round cap stays inside the
  // head. max(1, length) avoids dividing by zero when from equals to.
  painter.drawLine(from, to - (to - from) / std::max(1.0, line.length()) * head * 0.6);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(QPolygonF({to, left, right}));
}

// The switch is a pill with corners of half its height. The knob is a square as tall as the box:
// on the right when on, on the left when off. The label is centred in the rest. Example: a 64×24
// widget gives a 62×22 box, a 22-pixel knob and a 40-pixel text area.
void slide_switch(QPainter& painter, const QRectF& area, const QPalette& palette, bool on,
                  bool has_focus) {
  const QRectF box = area.adjusted(1, 1, -1, -1);
  const qreal radius = box.height() / 2;
  // A focused switch gets a 2-pixel outline instead of 1.
  painter.setPen(QPen(palette.color(QPalette::WindowText), has_focus ? 2 : 1));
  painter.setBrush(on ? palette.color(QPalette::Highlight) : palette.color(QPalette::Button));
  painter.drawRoundedRect(box, radius, radius);
  const QRectF knob = on ? QRectF(box.right() - box.height(), box.top(), box.height(), box.height())
                         : QRectF(box.left(), box.top(), box.height(), box.height());
  painter.setBrush(palette.color(QPalette::Base));
  painter.drawEllipse(knob.adjusted(2, 2, -2, -2));
  QFont font = painter.font();
  font.setPixelSize(static_cast<int>(box.height() * 0.55));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(on ? palette.color(QPalette::HighlightedText)
                    : palette.color(QPalette::ButtonText));
  const QRectF text =
      on ? QRectF(box.left(), box.top(), box.width() - box.height(), box.height())
         : QRectF(box.left() + box.height(), box.top(), box.width() - box.height(), box.height());
  painter.drawText(text, Qt::AlignCenter, on ? "ON" : "OFF");
}

}  // namespace tavrin::flow_pictures
