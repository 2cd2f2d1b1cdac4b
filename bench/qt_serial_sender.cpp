// The scan-latency benchmark's second floor: the raw XTest sender's work
// (xtest_keys.h) done by a Qt program made like the headless Tavrin: a
// QCoreApplication with Qt's own event dispatcher, the
// device opened as a QSerialPort, the keys of whatever it has read sent and
// flushed at each readyRead. What being a Qt program costs, apart from
// everything Tavrin does with a line.
// Usage: tavrin_qt_serial_sender DEVICE; says "READY" once the port is open.
#include <QCoreApplication>
#include <QSerialPort>
#include <cstdio>

#include "xtest_keys.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DEVICE\n", argv[0]);
    return 2;
  }
  qputenv("QT_NO_GLIB", "1");
  QCoreApplication application(argc, argv);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  xtest_keys_look_up(display);
  QSerialPort port(QString::fromLocal8Bit(argv[1]));
  if (!port.open(QIODevice::ReadOnly)) return 1;
  QObject::connect(&port, &QSerialPort::readyRead, [&] {
    const QByteArray bytes = port.readAll();
    xtest_keys_send(display, bytes.constData(), static_cast<size_t>(bytes.size()));
    XFlush(display);
  });
  std::printf("READY\n");
  std::fflush(stdout);
  return application.exec();
}
