// The scan-latency benchmark's second floor: the raw XTest sender's work
// (xtest_keys.h) done by a Qt program made like the headless Tavrin: a
// QCoreApplication with Qt's own event dispatcher, the device opened as a
// QSerialPort, the keys of whatever it has read sent and flushed at each
// readyRead. What being a Qt program costs, apart from everything Tavrin does
// with a line. With --num-lock NumLock is turned around the keys
// (xtest_keys_type).
// Usage: tavrin_qt_serial_sender [--num-lock] DEVICE; says "READY" once the
// port is open.
#include <QCoreApplication>
#include <QSerialPort>
#include <cstdio>
#include <cstring>

#include "xtest_keys.h"

int main(int argc, char** argv) {
  const bool num_lock = argc == 3 && std::strcmp(argv[1], "--num-lock") == 0;
  if (argc != 2 && !num_lock) {
    std::fprintf(stderr, "usage: %s [--num-lock] DEVICE\n", argv[0]);
    return 2;
  }
  qputenv("QT_NO_GLIB", "1");
  QCoreApplication application(argc, argv);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  xtest_keys_look_up(display);
  QSerialPort port(QString::fromLocal8Bit(argv[argc - 1]));
  if (!port.open(QIODevice::ReadOnly)) return 1;
  QObject::connect(&port, &QSerialPort::readyRead, [&] {
    const QByteArray bytes = port.readAll();
    xtest_keys_type(display, bytes.constData(), static_cast<size_t>(bytes.size()), num_lock);
  });
  std::printf("READY\n");
  std::fflush(stdout);
  return application.exec();
}
