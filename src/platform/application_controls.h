#pragma once

#include <string>
#include <vector>

namespace tavrin {

// A top-level window of any application on the desktop.
struct ApplicationWindow {
  long handle = 0;
  std::string title;  // in the code page; empty when the window has none
};

// What a control is for: a field takes text, a button can be pressed (push
// button, toggle, check box, radio button, menu item); anything else is
// neither (labels, panels, fillers).
enum class ControlKind { Other, Field, Button };

// One control of such a window: its control number and its title.
struct ApplicationControl {
  long handle = 0;
  int number = 0;
  std::string title;
  ControlKind kind = ControlKind::Other;
};

// Other applications' windows and controls, reached from outside. Handles stay
// valid until the next call of top_level_windows() or controls().
class ApplicationControls {
 public:
  virtual ~ApplicationControls() = default;
  // The visible top-level windows, in the platform's order.
  virtual std::vector<ApplicationWindow> top_level_windows() = 0;
  // Every control below the window, each with its control number; every
  // kind, so that the numbers stay the same whatever is listed.
  virtual std::vector<ApplicationControl> controls(long window) = 0;
  // Writes the text (code page) into the control, as its whole contents.
  virtual void set_text(long control, const std::string& text) = 0;
  // Presses the control as a click would.
  virtual void click(long control) = 0;
};

}  // namespace tavrin
