#pragma once

#include <vector>

namespace tavrin {

// A rectangle on the desktop, in pixels.
struct DesktopRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const DesktopRect&) const = default;
};

// Where a window asked to stand at `frame` is put so that it can still be
// used: at least `minimum_width` wide and no wider than its screen, and with
// its title bar (the top `title_height` pixels) on a screen, at least
// `kept_visible` pixels of it, so that it can be grabbed and moved. The
// screen is the one under the start of the title bar, else the nearest.
DesktopRect reachable_window(DesktopRect frame, const std::vector<DesktopRect>& screens,
                             int minimum_width, int title_height = 30, int kept_visible = 100);

}  // namespace tavrin
