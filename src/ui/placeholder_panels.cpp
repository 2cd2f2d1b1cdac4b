/*
 * Two settings panels on SettingsPanel: FilteringPanel only shows a wrapped note that names the
 * filter files, and DebuggerPanel mirrors the core's trace log in a list. The debugger panel
 * registers as a trace listener when built and unregisters in its destructor, so lines reach it
 * only while it exists.
 */
#include "ui/placeholder_panels.h"

#include "platform/qt/code_page.h"

namespace tavrin {

FilteringPanel::FilteringPanel(QWidget* parent, MainWindow& logic, SettingsModel& settings)
    : SettingsPanel(parent, "FR_CFG_FILTERING", "Data Filtering", 4, logic, settings) {
  auto* note = caption(
      "The search and replace table, the removal list, the prefix and the suffix\n"
      "are kept in TOUCHE_INP.CFG, TOUCHE_OUT.CFG and TOUCHE_REM.CFG\n"
      "in the configuration directory.",
      14, 40, 390, 70);
  note->setWordWrap(true);
}

DebuggerPanel::DebuggerPanel(QWidget* parent, MainWindow& logic, SettingsModel& settings,
                             LineCore& core)
    : SettingsPanel(parent, "FR_CFG_DEBUGGER", "Debugger", 5, logic, settings), core_(core) {
  LST_DEBUG = place(new QListWidget(this), "LST_DEBUG", "DEBUG SCREEN", 10, 34, width() - 20,
                    height() - 78, "DEBUG SCREEN Double Click to Clear");
  // A double click empties both the list on screen and the core's stored trace.
  connect(LST_DEBUG, &QListWidget::itemDoubleClicked, this, [this] {
    LST_DEBUG->clear();
    core_.trace.clear();
  });
  core_.trace.add_listener(this);
}

DebuggerPanel::~DebuggerPanel() { core_.trace.remove_listener(this); }

void DebuggerPanel::trace_line_added(const std::string& line) {
  while (LST_DEBUG->count() >= static_cast<int>(TraceLog::kMaxLines)) delete LST_DEBUG->takeItem(0);
  LST_DEBUG->addItem(to_unicode(line));
  LST_DEBUG->scrollToBottom();
}

}  // namespace tavrin
