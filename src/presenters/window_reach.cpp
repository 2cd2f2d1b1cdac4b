/*
 * Fits a requested window rectangle onto the desktop. It first picks the screen nearest to a point
 * in the window's title bar. It then bounds the width to that screen and shifts the frame so that
 * the kept part of the title bar stays on it.
 */
#include "presenters/window_reach.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tavrin {

namespace {

int64_t distance_squared(const DesktopRect& screen, int64_t x, int64_t y) {
  // Distance from the point to the rectangle on each axis, zero inside it; the right and bottom
  // edges are the last pixel, so with left 0 and width 1920, x 1919 gives 0 and x 1920 gives 1.
  const int64_t dx = x < screen.left                   ? screen.left - x
                     : x >= screen.left + screen.width ? x - (screen.left + screen.width - 1)
                                                       : 0;
  const int64_t dy = y < screen.top                    ? screen.top - y
                     : y >= screen.top + screen.height ? y - (screen.top + screen.height - 1)
                                                       : 0;
  return dx * dx + dy * dy;
}

}  // namespace

DesktopRect reachable_window(DesktopRect frame, const std::vector<DesktopRect>& screens,
                             int minimum_width, int title_height, int kept_visible) {
  if (screens.empty()) return frame;
  // The probe point is the middle of the first kept_visible pixels of the title bar, e.g. left
  // 100, width 500, kept 100 gives x 150.
  const int64_t middle =
      static_cast<int64_t>(frame.left) + std::clamp(frame.width, 0, kept_visible) / 2;
  const int64_t title = static_cast<int64_t>(frame.top) + title_height / 2;
  const DesktopRect* screen = &screens.front();
  int64_t nearest = std::numeric_limits<int64_t>::max();
  for (const DesktopRect& candidate : screens) {
    const int64_t distance = distance_squared(candidate, middle, title);
    if (distance < nearest) {
      nearest = distance;
      screen = &candidate;
    }
  }
  DesktopRect placed = frame;
  // The lower bound is cut to the screen width, so clamp never gets a lower bound above its upper
  // one.
  placed.width = std::clamp(frame.width, std::min(minimum_width, screen->width), screen->width);
  const int kept = std::min(kept_visible, placed.width);
  // Left may go past the screen's left edge by all but the kept pixels, e.g. screen left 0, width
  // 400, kept 100 allows -300 up to 300.
  placed.left = std::clamp(frame.left, screen->left - placed.width + kept,
                           screen->left + screen->width - kept);
  // The max keeps the upper bound at the screen top when the screen is shorter than the title bar.
  placed.top = std::clamp(frame.top, screen->top,
                          std::max(screen->top, screen->top + screen->height - title_height));
  return placed;
}

}  // namespace tavrin
