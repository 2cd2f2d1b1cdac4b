/*
 * Builds the debugger panel of the main window plus a second debugger widget in a detached window,
 * both driving the same Debugger and sharing one converter. The panel's widget becomes the
 * debugger's view at construction and stops being it in the destructor. The detached widget is
 * passed to the debugger when its window opens and withdrawn when it closes.
 */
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
      converter_(std::make_unique<ConverterWindow>()) {
  const DebuggerWidget::Actions actions{[this] { converter_->open(); },
                                        [&logic] { logic.manual_page_clicked("main-window.md"); }};
  widget_ = new DebuggerWidget(this, debugger, settings, actions, false);
  widget_->setGeometry(10, 32, width() - 20, height() - 74);

  // Made without a parent: set_content below reparents it into the detached window, which then
  // owns it.
  auto* detached_widget = new DebuggerWidget(nullptr, debugger, settings, actions, true);
  detached_window_ = std::make_unique<DetachedWindow>(
      DetachedWindow::Names{"F_DEBUG", "Debugger (Tavrin)", "B_MAX_DEBUGGER",
                            "Debugger Window On top / Not on top"},
      kDetachedMinimum, [this, detached_widget] { debugger_.detached_opened(*detached_widget); },
      [this] { debugger_.detached_closed(); });
  detached_window_->set_content(detached_widget);
  detached_window_->resize(720, 420);

  // The openers are placed leftwards from the right edge, 28 pixels apart, and both open the
  // detached window.
  int right = width() - 10;
  for (const auto& [name, tip] :
       {std::pair{"B_MAX_DEBUGGER", "Maximize"}, std::pair{"B_ZOOM_DEBUG", "Zoom the debugger"}}) {
    auto* opener = place(new QToolButton(this), name, tip, right - 26, 4, 26, 24, tip);
    opener->setIcon(vector_icon(tool_pictures::enlarge));
    opener->setAutoRaise(true);
    connect(opener, &QToolButton::clicked, this, [this] { detached_window_->open(); });
    right -= 28;
  }
  debugger_.set_panel(widget_);
}

DebuggerPanel::~DebuggerPanel() { debugger_.set_panel(nullptr); }

}  // namespace tavrin
