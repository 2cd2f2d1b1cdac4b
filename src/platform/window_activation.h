#pragma once

#include <string>

namespace tavrin {

// Brings a top-level window to the front by its title: a window whose title
// equals the text first, else one whose title begins with it. A text that
// matches nothing changes nothing.
class WindowActivation {
 public:
  virtual ~WindowActivation() = default;
  virtual bool activate_by_title(const std::string& title) = 0;
  // Brings back the top-level window with this handle (as the front-window watch names it);
  // false when no such window is open any more, or the desktop cannot tell windows apart.
  virtual bool activate_by_handle(long handle) {
    (void)handle;
    return false;
  }
};

}  // namespace tavrin
