// A small Qt window for the field tests: title "Field test", two line edits
// and a push button, below each other. It writes "READY" when shown, the
// second line edit's text as "second: TEXT" whenever it changes, and
// "pressed" when the button is pressed, each on a line of its own.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Field test");
  auto* layout = new QVBoxLayout(&window);
  auto* first = new QLineEdit;
  first->setAccessibleName("First");
  auto* second = new QLineEdit;
  second->setAccessibleName("Second");
  auto* button = new QPushButton("Press");
  layout->addWidget(first);
  layout->addWidget(second);
  layout->addWidget(button);
  QObject::connect(second, &QLineEdit::textChanged, [](const QString& text) {
    std::printf("second: %s\n", text.toUtf8().constData());
    std::fflush(stdout);
  });
  QObject::connect(button, &QPushButton::clicked, [] {
    std::printf("pressed\n");
    std::fflush(stdout);
  });
  window.show();
  QTimer::singleShot(500, [] {
    std::printf("READY\n");
    std::fflush(stdout);
  });
  return application.exec();
}
