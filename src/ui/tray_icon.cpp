#include "ui/tray_icon.h"

#include <QPainterPath>

#include "platform/qt/code_page.h"
#include "ui/vector_icon.h"

namespace tavrin {

QIcon program_icon() {
  return vector_icon([](QPainter& painter, const QRectF& area, const QPalette&) {
    // A key cap with an arrow into it: data becoming keystrokes. Fixed colours,
    // since a tray's background may be light or dark.
    const qreal side = std::min(area.width(), area.height());
    const QRectF box(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    painter.setPen(QPen(QColor(0x1E, 0x3A, 0x5F), side / 16));
    painter.setBrush(QColor(0x3D, 0x7E, 0xC9));
    painter.drawRoundedRect(box.adjusted(side / 16, side / 16, -side / 16, -side / 16), side / 5,
                            side / 5);
    painter.setBrush(QColor(0xF4, 0xF7, 0xFB));
    painter.setPen(Qt::NoPen);
    const QRectF cap = box.adjusted(side * 0.22, side * 0.22, -side * 0.22, -side * 0.22);
    painter.drawRoundedRect(cap, side / 10, side / 10);
    QPainterPath arrow;
    arrow.moveTo(cap.left() + cap.width() * 0.2, cap.center().y() - cap.height() * 0.12);
    arrow.lineTo(cap.center().x(), cap.center().y() - cap.height() * 0.12);
    arrow.lineTo(cap.center().x(), cap.top() + cap.height() * 0.15);
    arrow.lineTo(cap.right() - cap.width() * 0.12, cap.center().y());
    arrow.lineTo(cap.center().x(), cap.bottom() - cap.height() * 0.15);
    arrow.lineTo(cap.center().x(), cap.center().y() + cap.height() * 0.12);
    arrow.lineTo(cap.left() + cap.width() * 0.2, cap.center().y() + cap.height() * 0.12);
    arrow.closeSubpath();
    painter.setBrush(QColor(0x1E, 0x3A, 0x5F));
    painter.drawPath(arrow);
  });
}

QtTrayIcon::QtTrayIcon(MainWindow& logic) {
  icon_.setIcon(program_icon());
  QObject::connect(
      &icon_, &QSystemTrayIcon::activated, &icon_,
      [&logic](QSystemTrayIcon::ActivationReason reason) {
        // A double click arrives as a click and a double click: shown, then hidden.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
          logic.tray_clicked();
        }
      });
}

void QtTrayIcon::add_icon(const std::string& tip) {
  icon_.setToolTip(to_unicode(tip));
  if (!icon_.isVisible()) icon_.show();
}

}  // namespace tavrin
