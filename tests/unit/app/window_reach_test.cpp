/*
 * reachable_window moves a requested rectangle, given as left, top, width and height, back onto
 * the screens so its top edge lies on one of them. It also fits the width between the given
 * minimum of 200 and the screen's width. With no screens the rectangle comes back unchanged.
 */
#include "presenters/window_reach.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct ReachCase {
  const char* name;
  DesktopRect asked;
  DesktopRect expected;
};

TEST(WindowReachTest, TheTitleBarStaysOnAScreenAndTheWindowUsable) {
  const std::vector<DesktopRect> screens = {{0, 0, 1280, 1024}, {1280, 0, 1024, 768}};
  // Traced: far left gives -677, so -677 + 777 leaves 100 pixels on the first screen; beyond the
  // right gives 2204, which is 100 short of the second screen's right edge at 1280 + 1024 = 2304.
  const ReachCase cases[] = {
      {"inside stays", {100, 100, 777, 86}, {100, 100, 777, 86}},
      {"on the second screen stays", {1400, 50, 777, 86}, {1400, 50, 777, 86}},
      {"far to the left", {-100000, 200, 777, 86}, {-677, 200, 777, 86}},
      {"above the top", {100, -500, 777, 86}, {100, 0, 777, 86}},
      {"below every screen", {100, 5000, 777, 86}, {100, 994, 777, 86}},
      {"beyond the right", {90000, 100, 777, 86}, {2204, 100, 777, 86}},
      {"below the shorter screen", {1500, 900, 777, 86}, {1500, 738, 777, 86}},
      {"too narrow", {100, 100, 0, 86}, {100, 100, 200, 86}},
      {"wider than its screen", {0, 0, 99999, 86}, {0, 0, 1280, 86}},
  };
  for (const ReachCase& c : cases) {
    EXPECT_EQ(reachable_window(c.asked, screens, 200), c.expected) << c.name;
  }
}

TEST(WindowReachTest, WithoutScreensTheWindowIsLeftAsItIs) {
  EXPECT_EQ(reachable_window({-5, -5, 10, 10}, {}, 200), (DesktopRect{-5, -5, 10, 10}));
}

}  // namespace
}  // namespace tavrin
