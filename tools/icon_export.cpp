// Writes the program's icon, drawn by the program itself, as a scalable SVG and
// as PNG images of the usual sizes, for the desktop's icon theme:
//   tavrin_icon_export OUTPUT_DIRECTORY
// gives OUTPUT_DIRECTORY/tavrin.svg and OUTPUT_DIRECTORY/tavrin-<size>.png.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "ui/tray_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QString directory = QString::fromLocal8Bit(argv[1]);
  const QIcon icon = tavrin::program_icon();

  QSvgGenerator svg;
  svg.setFileName(directory + "/tavrin.svg");
  svg.setSize(QSize(256, 256));
  svg.setViewBox(QRect(0, 0, 256, 256));
  svg.setTitle("Tavrin");
  QPainter painter(&svg);
  icon.paint(&painter, QRect(0, 0, 256, 256));
  if (!painter.end()) return 1;

  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter png(&image);
    png.setRenderHint(QPainter::Antialiasing);
    icon.paint(&png, QRect(0, 0, size, size));
    png.end();
    if (!image.save(directory + QString("/tavrin-%1.png").arg(size))) return 1;
  }
  return 0;
}
