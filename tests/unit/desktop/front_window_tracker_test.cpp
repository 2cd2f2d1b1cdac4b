#include "desktop/front_window_tracker.h"

#include <gtest/gtest.h>

#include "recording_desktop_events.h"

namespace tavrin::testing {
namespace {

class FrontWindowTrackerTest : public ::testing::Test {
 protected:
  FrontWindowTrackerTest() {
    refreshing_ = tracker.on_buttons_refresh([this] { ++refreshes; });
  }

  SimulatedFrontWindows windows;
  bool configuration_open = false;
  FrontWindowTracker tracker{windows, [this] { return configuration_open; }};
  int refreshes = 0;

 private:
  ChangeSignal::Connection refreshing_;
};

TEST_F(FrontWindowTrackerTest, StartsEmptyAndListensToTheDesktop) {
  EXPECT_TRUE(windows.watched());
  EXPECT_EQ(tracker.record().handle, 0);
  EXPECT_EQ(tracker.record().left, 0);
  EXPECT_EQ(tracker.record().top, 0);
}

TEST_F(FrontWindowTrackerTest, RecordsEachOfTwoProgramsInTurnAndRefreshesTheButtons) {
  const long editor = windows.add("Untitled - Editor", 100, 50);
  const long sheet = windows.add("Stock sheet", 300, 20);
  windows.bring_to_front(editor);
  EXPECT_EQ(tracker.record().handle, editor);
  EXPECT_EQ(tracker.record().title, "Untitled - Editor");
  EXPECT_EQ(tracker.record().left, 1500);
  EXPECT_EQ(tracker.record().top, 750);
  const int after_first = refreshes;
  EXPECT_GE(after_first, 1);

  windows.bring_to_front(sheet);
  EXPECT_EQ(tracker.record().handle, sheet);
  EXPECT_EQ(tracker.record().title, "Stock sheet");
  EXPECT_EQ(tracker.record().left, 4500);
  EXPECT_EQ(tracker.record().top, 300);
  EXPECT_GT(refreshes, after_first);
}

TEST_F(FrontWindowTrackerTest, OwnWindowsAndNoWindowLeaveTheRecordAlone) {
  const long editor = windows.add("Editor", 10, 10);
  const long own = windows.add("Tavrin", 500, 500, true);
  windows.bring_to_front(editor);
  const int refreshed = refreshes;
  windows.bring_to_front(own);
  windows.bring_to_front(0);
  EXPECT_EQ(tracker.record().handle, editor);
  EXPECT_EQ(tracker.record().title, "Editor");
  EXPECT_EQ(tracker.record().left, 150);
  EXPECT_EQ(refreshes, refreshed);
}

TEST_F(FrontWindowTrackerTest, MovingTheWindowTenPixelsRightMovesTheRecordBy150Twips) {
  const long editor = windows.add("Editor", 40, 30);
  windows.bring_to_front(editor);
  const int refreshed = refreshes;
  windows.move(editor, 50, 30);
  EXPECT_EQ(tracker.record().left, 750);
  EXPECT_EQ(tracker.record().top, 450);
  EXPECT_EQ(refreshes, refreshed + 1);
}

TEST_F(FrontWindowTrackerTest, AWindowWithoutTitleIsRecordedByItsHandle) {
  const long untitled = windows.add("");
  windows.bring_to_front(untitled);
  EXPECT_EQ(tracker.record().title, "<" + std::to_string(untitled) + ">");
}

TEST_F(FrontWindowTrackerTest, TitleChangesRefreshTheButtons) {
  const long editor = windows.add("Editor");
  windows.bring_to_front(editor);
  const int refreshed = refreshes;
  windows.retitle(editor, "Editor - order 12");
  EXPECT_EQ(tracker.record().title, "Editor - order 12");
  EXPECT_EQ(refreshes, refreshed + 1);
}

TEST_F(FrontWindowTrackerTest, ADialogTitledFKeepsTheLastPosition) {
  const long editor = windows.add("Editor", 10, 20);
  const long dialog = windows.add("F_BUTTON", 600, 600);
  windows.bring_to_front(editor);
  windows.bring_to_front(dialog);
  EXPECT_EQ(tracker.record().handle, dialog);
  EXPECT_EQ(tracker.record().title, "F_BUTTON");
  EXPECT_EQ(tracker.record().left, 150);
  EXPECT_EQ(tracker.record().top, 300);
}

TEST_F(FrontWindowTrackerTest, TheRecordIsFrozenWhileTheConfigurationIsOpen) {
  const long editor = windows.add("Editor", 10, 20);
  const long sheet = windows.add("Sheet", 30, 40);
  windows.bring_to_front(editor);
  configuration_open = true;
  windows.bring_to_front(sheet);
  tracker.step();
  EXPECT_EQ(tracker.record().handle, editor);
  EXPECT_EQ(tracker.record().title, "Editor");
  configuration_open = false;
  tracker.step();
  EXPECT_EQ(tracker.record().handle, sheet);
}

TEST_F(FrontWindowTrackerTest, APauseHoldsTheRecordUntilResumed) {
  const long editor = windows.add("Editor");
  const long sheet = windows.add("Sheet");
  windows.bring_to_front(editor);
  tracker.pause();
  windows.bring_to_front(sheet);
  EXPECT_EQ(tracker.record().handle, editor);
  tracker.resume();
  EXPECT_EQ(tracker.record().handle, sheet);
}

TEST(FrontWindowTrackerLifetime, StopsListeningWhenDestroyed) {
  SimulatedFrontWindows windows;
  {
    FrontWindowTracker tracker(windows, nullptr);
    EXPECT_TRUE(windows.watched());
  }
  EXPECT_FALSE(windows.watched());
  windows.bring_to_front(windows.add("Editor"));  // nothing left to call
}

}  // namespace
}  // namespace tavrin::testing
