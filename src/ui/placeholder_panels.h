#pragma once

#include <QListWidget>

#include "core/line_core.h"
#include "core/trace_log.h"
#include "ui/settings_panel.h"

namespace tavrin {

// FR_CFG_FILTERING: the place of the filter table editor.
class FilteringPanel : public SettingsPanel {
 public:
  FilteringPanel(QWidget* parent, MainWindow& logic, SettingsModel& settings);
};

// FR_CFG_DEBUGGER: the place of the debugger; for now it shows the trace log.
class DebuggerPanel : public SettingsPanel, public TraceListener {
 public:
  DebuggerPanel(QWidget* parent, MainWindow& logic, SettingsModel& settings, LineCore& core);
  ~DebuggerPanel() override;
  void trace_line_added(const std::string& line) override;

 private:
  LineCore& core_;
  QListWidget* LST_DEBUG;
};

}  // namespace tavrin
