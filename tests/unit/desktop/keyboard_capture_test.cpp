#include "desktop/keyboard_capture.h"

#include <gtest/gtest.h>

#include "desktop/capture_key_names.h"
#include "recording_desktop_events.h"
#include "virtual_event_loop.h"

namespace tavrin::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr int kShift = 16, kCtrl = 17, kAlt = 18, kDelete = 46, kKeypad5 = 101;

class KeyboardCaptureTest : public ::testing::Test {
 protected:
  KeyboardCaptureTest() {
    loop.set_time_of_day(8 * 3600 + 0.5);  // half-way through a second
    capture.set_enabled(true);
  }

  VirtualEventLoop loop;
  SimulatedKeys keys;
  Lines reported;
  bool own_window = false;
  KeyboardCapture capture{keys, loop, [this](const std::string& text) { reported.push_back(text); },
                          [this] { return own_window; }};
};

TEST_F(KeyboardCaptureTest, ModifiersPrefixTheKeyAndAloneReportNothing) {
  keys.press({kShift});
  EXPECT_TRUE(reported.empty());
  keys.press({'A'});
  keys.release_all();
  keys.press({kCtrl, kAlt, kDelete});
  keys.release_all();
  EXPECT_EQ(reported, (Lines{"{SHIFT}A", "{CTRL}{ALT}{DEL}"}));
}

TEST_F(KeyboardCaptureTest, AHeldKeyIsReportedOnceAndHoldsBackASecondKey) {
  keys.press({'X'});
  keys.press({'Y'});  // X still down: nothing new
  EXPECT_EQ(reported, (Lines{"X"}));
  keys.release({'X'});  // the release is seen; Y is still down and reported
  EXPECT_EQ(reported, (Lines{"X", "Y"}));
}

TEST(KeyboardCaptureNesting, KeysThatChangeWhileALineIsProcessedWaitForTheNextPoll) {
  VirtualEventLoop loop;
  SimulatedKeys keys;
  Lines reported;
  KeyboardCapture capture(
      keys, loop,
      [&](const std::string& text) {
        reported.push_back(text);
        // The line processor lets events run: X comes up and Y goes down meanwhile.
        if (text == "X") {
          keys.release({'X'});
          keys.press({'Y'});
        }
      },
      nullptr);
  capture.set_enabled(true);
  keys.press({'X'});
  EXPECT_EQ(reported, (Lines{"X"}));
  keys.press({'Q'});  // the next poll sees both keys that are down
  EXPECT_EQ(reported, (Lines{"X", "Q", "Y"}));
}

TEST_F(KeyboardCaptureTest, TwoEventModeReportsThePressAndTheRelease) {
  capture.set_two_events(true);
  keys.press({kShift, 'Q'});
  keys.release({'Q'});
  EXPECT_EQ(reported, (Lines{"{SHIFT}Q{PRESS}", "{SHIFT}Q{RELEASE}"}));
}

TEST_F(KeyboardCaptureTest, KeypadFiveGivesTheSameTextAsTheTopRowFive) {
  keys.press({kKeypad5});
  keys.release_all();
  keys.press({'5'});
  keys.release_all();
  EXPECT_EQ(reported, (Lines{"5", "5"}));
}

TEST_F(KeyboardCaptureTest, OffIgnoresTheKeyboardAndStopsListening) {
  capture.set_enabled(false);
  EXPECT_FALSE(keys.watched());
  keys.press({'A'});
  EXPECT_TRUE(reported.empty());
}

TEST_F(KeyboardCaptureTest, KeysTypedIntoTavrinsOwnWindowsAreNotCaptured) {
  own_window = true;
  keys.press({'Z'});
  keys.release_all();
  EXPECT_TRUE(reported.empty());
}

TEST_F(KeyboardCaptureTest, AfterTypingKeysAreLookedAtOnlyAtTheNextTwoChangesOfTheSecond) {
  capture.arm();      // at 08:00:00.5
  keys.press({'A'});  // what Tavrin typed itself
  keys.release_all();
  EXPECT_TRUE(reported.empty());

  keys.press({'B'});
  loop.advance(0.6);  // 08:00:01.1: one look, B is down
  EXPECT_EQ(reported, (Lines{"B"}));
  keys.release_all();
  keys.press({'C'});
  keys.release_all();
  EXPECT_EQ(reported, (Lines{"B"}));  // still suppressed within this second
  loop.advance(1.0);                  // 08:00:02.1: the second look
  keys.press({'D'});
  keys.release_all();
  EXPECT_EQ(reported, (Lines{"B", "D"}));
}

// The arming counts from the second it was made in, even when capture was
// off then: a minute later that second has come round again.
TEST_F(KeyboardCaptureTest, AnArmingWhileOffCountsFromItsOwnSecond) {
  capture.set_enabled(false);
  capture.arm();     // at 08:00:00.5
  loop.advance(59);  // 08:00:59.5
  capture.set_enabled(true);
  keys.press({'B'});
  loop.advance(0.6);  // 08:01:00.1: the arming's second, no look
  EXPECT_TRUE(reported.empty());
  loop.advance(1.0);  // 08:01:01.1: the first look
  EXPECT_EQ(reported, (Lines{"B"}));
}

TEST_F(KeyboardCaptureTest, NoTimerRunsWhileNothingHappens) {
  capture.arm();
  loop.advance(3);
  const auto ticks = loop.timer_ticks();
  loop.advance(60);
  EXPECT_EQ(loop.timer_ticks(), ticks);
}

TEST(CaptureKeyNames, NamesTheKeysOfTheTable) {
  const std::pair<int, std::string> cases[] = {
      {8, "{BACKSPACE}"}, {13, "{ENTER}"}, {19, "{PAUSE}"}, {32, "{SPACE}"}, {44, "{PRINT}"},
      {91, "{START}"},    {92, "{START}"}, {96, "0"},       {105, "9"},      {106, "*"},
      {109, "-"},         {189, "-"},      {112, "{F1}"},   {124, "{F13}"},  {220, "\\"},
      {226, "\\"},        {222, "'"},      {'A', "A"},      {'7', "7"},
  };
  for (const auto& [key, text] : cases) EXPECT_EQ(capture_key_name(key), text) << key;
  for (const int ignored : {1, 2, 16, 17, 18, 20, 144, 145, 160, 165}) {
    EXPECT_TRUE(capture_ignores(ignored)) << ignored;
  }
  EXPECT_FALSE(capture_ignores('A'));
}

}  // namespace
}  // namespace tavrin::testing
