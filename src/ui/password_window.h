#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include "app/application.h"
#include "core/trace_log.h"

namespace tavrin {

// The main window in its first, minimal form: the password field INP_PASS
// and, while the configuration is open, the trace log LST_DEBUG.
class PasswordWindow : public QWidget, public PasswordFieldHost, public TraceListener {
 public:
  PasswordWindow(Application& app, LineCore& core);

  // PasswordFieldHost
  void show_unlocked_form() override;
  void show_locked_form() override;
  void clear_field() override;
  void end_program() override { app_.exit(); }

  // TraceListener
  void trace_line_added(const std::string& line) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Application& app_;
  LineCore& core_;
  QLineEdit* password_;
  QListWidget* trace_;
};

}  // namespace tavrin
