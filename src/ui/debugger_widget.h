#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "presenters/debugger.h"
#include "ui/setting_binder.h"

namespace tavrin {

// The controls of the debugger, shown in the panel FR_CFG_DEBUGGER and in the
// detached window F_DEBUG: the trace log LST_DEBUG, the test command and its
// two send buttons, the display choice, clear, copy, save, the converter and
// the manual. Every click goes to the one debugger.
class DebuggerWidget : public QWidget, public DebuggerView {
 public:
  struct Actions {
    std::function<void()> open_converter;
    std::function<void()> open_manual;
  };
  // The detached window's list follows its "Auto Scroll" switch; the panel's always does.
  DebuggerWidget(QWidget* parent, Debugger& debugger, SettingsModel& settings, Actions actions,
                 bool detached);

  // DebuggerView
  void append_lines(const std::vector<std::string>& lines) override;
  void clear_lines() override;
  void show_test_send(const std::string& caption, bool counting) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* tool(const char* name, const QString& caption,
                    void (*drawing)(QPainter&, const QRectF&, const QPalette&));
  QPushButton* send_button(const char* name, const QString& caption);
  void show_last_replacement();

  Debugger& debugger_;
  SettingBinder binder_;
  QListWidget* trace_list_;
  QComboBox* command_box_;
  QPushButton* send_now_button_;
  QPushButton* send_later_button_;
  QCheckBox* scroll_switch_ = nullptr;
};

}  // namespace tavrin
