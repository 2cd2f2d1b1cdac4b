#include "ui/debugger_panel.h"

#include "ui/tool_pictures.h"
#include "ui/vector_icon.h"

namespace tavrin {

namespace {

// The detached window is never smaller than this (twips).
constexpr QSize kDetachedMinimum(7290, 2310);

}  // namespace

DebuggerPanel::DebuggerPanel(QWidget* parent, MainWindow& logic, SettingsModel& settings,
                             Debugger& debugger)
    : SettingsPanel(parent, "FR_CFG_DEBUGGER", "Debugger", 4, logic, settings),
      debugger_(debugger),
      F_CNV_DEC_HEX_BIN(std::make_unique<ConverterWindow>()) {
  const DebuggerWidget::Actions actions{[this] { F_CNV_DEC_HEX_BIN->open(); },
                                        [&logic] { logic.manual_page_clicked("main-window.md"); }};
  widget_ = new DebuggerWidget(this, debugger, settings, actions, false);
  widget_->setGeometry(10, 32, width() - 20, height() - 74);

  auto* detached_widget = new DebuggerWidget(nullptr, debugger, settings, actions, true);
  F_DEBUG = std::make_unique<DetachedWindow>(
      DetachedWindow::Names{"F_DEBUG", "Debugger (Tavrin)", "B_MAX_DEBUGGER",
                            "Debugger Window On top / Not on top"},
      kDetachedMinimum, [this, detached_widget] { debugger_.detached_opened(*detached_widget); },
      [this] { debugger_.detached_closed(); });
  F_DEBUG->set_content(detached_widget);
  F_DEBUG->resize(720, 420);

  int right = width() - 10;
  for (const auto& [name, tip] :
       {std::pair{"B_MAX_DEBUGGER", "Maximize"}, std::pair{"B_ZOOM_DEBUG", "Zoom the debugger"}}) {
    auto* opener = place(new QToolButton(this), name, tip, right - 26, 4, 26, 24, tip);
    opener->setIcon(vector_icon(tool_pictures::enlarge));
    opener->setAutoRaise(true);
    connect(opener, &QToolButton::clicked, this, [this] { F_DEBUG->open(); });
    right -= 28;
  }
  debugger_.set_panel(widget_);
}

DebuggerPanel::~DebuggerPanel() { debugger_.set_panel(nullptr); }

}  // namespace tavrin
