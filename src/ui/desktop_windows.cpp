/*
 * Creates the main window's logic, widget, tray icon, filter editor and debugger in member order
 * and ties them together; tool windows can be attached later, and attached again to replace them.
 */
#include "ui/desktop_windows.h"

namespace tavrin {

DesktopWindows::DesktopWindows(Application& app, LineCore& core, LineProcessor& processor,
                               ChannelRefs channels, InputBox& input, MessageBox& messages)
    : app_(app),
      blink_(core.loop),
      logic_(app, core.loop, widget_, tray_),
      tray_(logic_),
      filter_editor_(core.settings, app.settings(), app.configuration(), input),
      debugger_(app, core, processor),
      widget_(app, core, logic_, channels, blink_, input, messages,
              PanelTools{filter_editor_, debugger_}) {
  widget_.setWindowIcon(program_icon());
  // The tray icon is removed among the application's exit steps.
  removing_icon_ = app.add_exit_step([this] { tray_.remove_icon(); });
}

DesktopWindows::~DesktopWindows() { logic_.set_tool_windows(nullptr); }

void DesktopWindows::attach_tools(EventLoop& loop, MessageBox& messages,
                                  DesktopToolServices services) {
  // The logic lets go of the old tools before the reset destroys them, so it never holds a
  // dangling pointer.
  logic_.set_tool_windows(nullptr);
  tools_ = std::make_unique<DesktopTools>(loop, app_.settings(), messages, services);
  logic_.set_tool_windows(tools_.get());
}

void DesktopWindows::start() {
  widget_.show_title();
  widget_.use_tray(tray_.available());
  logic_.start();
}

}  // namespace tavrin
