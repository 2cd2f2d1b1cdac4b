// A Qt 6 line edit for the typing tests: the window's title is the first
// argument; it writes "READY" once shown, then each text that Enter confirms
// on a line of its own, and empties the field for the next.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLineEdit field;
  field.setWindowTitle(argc > 1 ? QString::fromUtf8(argv[1]) : QString("Qt6 line"));
  field.resize(400, 40);
  QObject::connect(&field, &QLineEdit::returnPressed, [&field] {
    std::printf("%s\n", field.text().toUtf8().constData());
    std::fflush(stdout);
    field.clear();
  });
  field.show();
  QTimer::singleShot(200, [] {
    std::printf("READY\n");
    std::fflush(stdout);
  });
  return application.exec();
}
