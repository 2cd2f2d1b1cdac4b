/*
 * Drives the mouse-position presenter with a recording view, a recorded mouse and a front-window
 * record on a virtual event loop, where time moves only when advance is called. The view counts
 * raises and updates and keeps the last positions shown, and its visible flag is what shown()
 * reports back.
 */
#include "presenters/mouse_position.h"

#include <gtest/gtest.h>

#include "recording_desktop_events.h"
#include "virtual_event_loop.h"

namespace tavrin::testing {
namespace {

class RecordingMouseView : public MousePositionView {
 public:
  void show_topmost() override {
    visible = true;
    ++raised;
  }
  bool shown() const override { return visible; }
  void show_positions(const MousePositions& positions) override {
    shown_positions = positions;
    ++updates;
  }

  bool visible = false;
  int raised = 0;
  int updates = 0;
  MousePositions shown_positions;
};

class MousePositionTest : public ::testing::Test {
 protected:
  VirtualEventLoop loop;
  RecordingMouseView view;
  RecordingMouse mouse;
  FrontWindowRecord front;
  // Declared last, so the members it is given are already built.
  MousePosition window{loop, view, &mouse, &front};
};

TEST_F(MousePositionTest, ShowsTheScreenPositionAndThePositionOnTheFrontWindowInTwips) {
  front.left = 1500;
  front.top = 3000;
  mouse.position = {100, 200};
  window.open();
  EXPECT_EQ(view.raised, 1);
  EXPECT_EQ(view.shown_positions, (MousePositions{1500, 3000, 0, 0}));
  mouse.position = {110, 190};
  loop.advance(0.1);
  // 110,190 pixels at 15 twips each are 1650,2850; less the front window's 1500,3000, that leaves
  // 150,-150.
  EXPECT_EQ(view.shown_positions, (MousePositions{1650, 2850, 150, -150}));
}

TEST_F(MousePositionTest, BeforeAnyFrontWindowTheWindowPositionIsTheScreenPosition) {
  mouse.position = {7, 9};
  window.open();
  EXPECT_EQ(view.shown_positions, (MousePositions{105, 135, 105, 135}));
}

TEST_F(MousePositionTest, UpdatesOnlyWhileShownAndStopsItsTimerWhenClosed) {
  window.open();
  loop.advance(1);
  const int updates = view.updates;
  EXPECT_GT(updates, 10);
  view.visible = false;
  // This second gives a tick the chance to see the hidden view and stop the timer.
  loop.advance(1);
  const auto ticks = loop.timer_ticks();
  loop.advance(60);
  EXPECT_EQ(loop.timer_ticks(), ticks);
  EXPECT_EQ(view.updates, updates);
}

}  // namespace
}  // namespace tavrin::testing
