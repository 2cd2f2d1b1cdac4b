#include "ui/password_window.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "platform/qt/code_page.h"

namespace tavrin {

namespace {
// &H80FF80: the colour that means "configuration open".
const QColor kOpenColour(0x80, 0xFF, 0x80);
}  // namespace

PasswordWindow::PasswordWindow(Application& app, LineCore& core)
    : app_(app), core_(core), password_(new QLineEdit(this)), trace_(new QListWidget(this)) {
  setObjectName("F_MAIN");
  setWindowTitle(to_unicode(app.window_title()));
  password_->setObjectName("INP_PASS");
  password_->setEchoMode(QLineEdit::Password);
  password_->setToolTip("Password field");
  password_->installEventFilter(this);
  trace_->setObjectName("LST_DEBUG");
  trace_->setToolTip("DEBUG SCREEN Double Click to Clear");
  connect(trace_, &QListWidget::itemDoubleClicked, [this] {
    trace_->clear();
    core_.trace.clear();
  });
  // Only edits by the operator are evaluated; the text never leaves the field
  // except to the evaluation, and it is never traced.
  connect(password_, &QLineEdit::textEdited,
          [this](const QString& text) { app_.password_field().changed(from_unicode(text)); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(password_);
  layout->addWidget(trace_);
  show_locked_form();
}

void PasswordWindow::show_unlocked_form() {
  QPalette palette = password_->palette();
  palette.setColor(QPalette::Base, kOpenColour);
  password_->setPalette(palette);
  trace_->show();
  resize(width(), 400);
}

void PasswordWindow::show_locked_form() {
  password_->setPalette(QPalette());
  trace_->hide();
  adjustSize();
}

void PasswordWindow::clear_field() { password_->clear(); }

void PasswordWindow::trace_line_added(const std::string& line) {
  while (trace_->count() >= static_cast<int>(TraceLog::kMaxLines)) delete trace_->takeItem(0);
  trace_->addItem(to_unicode(line));
}

bool PasswordWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == password_) {
    // A second click soon after the first arrives as a double click; it is a click all the same.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      password_->clear();
      app_.password_field().clicked();
    } else if (event->type() == QEvent::KeyPress && core_.ports.capture_suppression != nullptr) {
      // Keys typed here must never reach keyboard capture.
      core_.ports.capture_suppression->arm();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PasswordWindow::closeEvent(QCloseEvent* event) {
  // A close request from the system runs the normal exit.
  event->accept();
  app_.exit();
}

}  // namespace tavrin
