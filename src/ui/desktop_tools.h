#pragma once

#include "app/mouse_position.h"
#include "app/tool_windows.h"
#include "ui/mouse_window.h"

namespace tavrin {

// The tool windows of the desktop program, opened by the operator words: the
// mouse position window.
class DesktopTools : public ToolWindows {
 public:
  DesktopTools(EventLoop& loop, Mouse* mouse, const FrontWindowRecord* front);

  void open_mouse_window() override { mouse_logic_.open(); }
  void open_finder() override {}

  MouseWindow& mouse_window() { return mouse_window_; }

 private:
  MouseWindow mouse_window_;
  MousePosition mouse_logic_;
};

}  // namespace tavrin
