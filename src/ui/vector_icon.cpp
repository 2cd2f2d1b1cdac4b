#include "ui/vector_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPixmap>

namespace tavrin {

namespace {

class DrawingEngine : public QIconEngine {
 public:
  explicit DrawingEngine(Drawing drawing) : drawing_(std::move(drawing)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    QPalette palette = QApplication::palette();
    if (mode == QIcon::Disabled) {
      palette.setCurrentColorGroup(QPalette::Disabled);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    drawing_(*painter, QRectF(rect), palette);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    QPixmap pixmap(size * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  QIconEngine* clone() const override { return new DrawingEngine(drawing_); }

 private:
  Drawing drawing_;
};

}  // namespace

QIcon vector_icon(Drawing drawing) { return QIcon(new DrawingEngine(std::move(drawing))); }

}  // namespace tavrin
