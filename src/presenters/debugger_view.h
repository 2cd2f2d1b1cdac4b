#pragma once

#include <string>
#include <vector>

namespace tavrin {

// One window of the debugger: the panel FR_CFG_DEBUGGER, and the detached
// window F_DEBUG while it is open.
class DebuggerView {
 public:
  virtual ~DebuggerView() = default;
  // New trace lines, oldest first. The view keeps the newest 100 lines it was given.
  virtual void append_lines(const std::vector<std::string>& lines) = 0;
  virtual void clear_lines() = 0;
  // The caption of B_TEST_SEND. While a test send counts down, the button and
  // the command box INP_TST_CMD show the warning colour, the command box has
  // the focus and the window takes no input.
  virtual void show_test_send(const std::string& caption, bool counting) = 0;
};

}  // namespace tavrin
