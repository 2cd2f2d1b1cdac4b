#pragma once

namespace tavrin {

// The tool windows the password field's operator words open.
class ToolWindows {
 public:
  virtual ~ToolWindows() = default;
  virtual void open_mouse_window() = 0;  // "MOUSE"
  virtual void open_finder() = 0;        // "FFINDER", "BFINDER": mode in SW_FIELD_BUTTON
};

}  // namespace tavrin
