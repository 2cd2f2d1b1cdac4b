#pragma once

#include <memory>

#include "ui/converter_window.h"
#include "ui/debugger_widget.h"
#include "ui/detached_window.h"
#include "ui/settings_panel.h"

namespace tavrin {

// FR_CFG_DEBUGGER: the debugger in the main window, its detached window F_DEBUG
// ("Debugger (Tavrin)") and the HEX/BIN converter both of them open.
class DebuggerPanel : public SettingsPanel {
 public:
  DebuggerPanel(QWidget* parent, MainWindow& logic, SettingsModel& settings, Debugger& debugger);
  ~DebuggerPanel() override;

  DetachedWindow& detached() { return *detached_window_; }
  ConverterWindow& converter() { return *converter_; }

 private:
  Debugger& debugger_;
  DebuggerWidget* widget_;
  std::unique_ptr<ConverterWindow> converter_;
  std::unique_ptr<DetachedWindow> detached_window_;
};

}  // namespace tavrin
