/*
 * Tests ArrowBlink's timer use on the virtual loop. An arrow whose error predicate holds shows at
 * once and then toggles every half second. No timer tick runs while no arrow is in error or while
 * the arrows are off screen. The fixture registers one arrow tied to owner_changed and in_error,
 * and counts blink.changed notices.
 */
#include "presenters/arrow_blink.h"

#include <gtest/gtest.h>

#include "virtual_event_loop.h"

namespace tavrin {
namespace {

class ArrowBlinkTest : public ::testing::Test {
 protected:
  // The predicate only reads in_error, so the signal must be notified for the blink to look again.
  void set_error(bool error) {
    in_error = error;
    owner_changed.notify();
  }

  testing::VirtualEventLoop loop;
  ArrowBlink blink{loop};
  ChangeSignal owner_changed;
  bool in_error = false;
  int arrow = blink.add_arrow(owner_changed, [this] { return in_error; });
  int notices = 0;
  ChangeSignal::Connection counting = blink.changed.connect([this] { ++notices; });
};

TEST_F(ArrowBlinkTest, AnArrowInErrorShowsAtOnceThenBlinksEveryHalfSecond) {
  set_error(true);
  EXPECT_TRUE(blink.visible(arrow));
  loop.advance(0.5);
  EXPECT_FALSE(blink.visible(arrow));
  loop.advance(0.5);
  EXPECT_TRUE(blink.visible(arrow));
  // Shown, hidden and shown again gives at least three notices.
  EXPECT_GE(notices, 3) << "each blink reaches the views";
}

TEST_F(ArrowBlinkTest, NoTickRunsWhileNoArrowIsInError) {
  // timer_ticks counts every fired tick, so an unchanged count over ten seconds shows no timer
  // ran.
  loop.advance(10);
  EXPECT_EQ(loop.timer_ticks(), 0);
  set_error(true);
  loop.advance(2);
  set_error(false);
  EXPECT_FALSE(blink.visible(arrow));
  const auto ticks = loop.timer_ticks();
  loop.advance(10);
  EXPECT_EQ(loop.timer_ticks(), ticks);
}

// A window waiting in the tray while its TCP server has no client would otherwise wake the
// program twice a second for arrows nobody sees.
TEST_F(ArrowBlinkTest, ArrowsOffScreenTickNoTimerAndShowAtOnceWhenBack) {
  set_error(true);
  blink.set_on_screen(false);
  EXPECT_FALSE(blink.visible(arrow));
  const auto ticks = loop.timer_ticks();
  loop.advance(10);
  EXPECT_EQ(loop.timer_ticks(), ticks);

  // Back on screen, the arrow in error shows at once and resumes the half-second cycle.
  blink.set_on_screen(true);
  EXPECT_TRUE(blink.visible(arrow));
  loop.advance(0.5);
  EXPECT_FALSE(blink.visible(arrow));
}

}  // namespace
}  // namespace tavrin
