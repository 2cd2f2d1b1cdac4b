/*
 * Tests the DTR and RTS lines, the CTS and DSR actions and the reopening after a sleep, on the
 * fake port and virtual loop of SerialTest. Line commands change the lines at once, and pulses
 * hold a line raised for their seconds. A pulse's end is waited out while the section is disabled
 * and does not depend on the time of day. Each CTS or DSR change runs its configured action once.
 * Only a long enough sleep reopens the port, and an idle open port wakes no timer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "serial_fixture.h"

namespace tavrin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using SerialControlLinesTest = SerialTest;

TEST_F(SerialControlLinesTest, OpeningAppliesDtrAndRts) {
  // RTS off is applied when the port opens, and DTR is on.
  settings.set(&SerialSection::rts, false);
  open_port();
  EXPECT_EQ(main_port.dtr, true);
  EXPECT_EQ(main_port.rts, false);
}

TEST_F(SerialControlLinesTest, ARefusedLineChangeGivesTheErrorState) {
  open_port();
  main_port.refuse_lines = true;
  // The setting still changes when the port refuses it, and the channel enters the error state.
  process("{DTR_OFF}");
  EXPECT_FALSE(settings.get(&SerialSection::dtr));
  EXPECT_TRUE(channel().display().in_error());
}

TEST_F(SerialControlLinesTest, SwitchCommandsSetTheLines) {
  open_port();
  main_port.rts_changes.clear();
  EXPECT_EQ(process("a{RTS_OFF}b{RTS_ON}c"), "abc");
  EXPECT_THAT(main_port.rts_changes, ElementsAre(false, true));
}

TEST_F(SerialControlLinesTest, RtsPulseDropsTheLineAfterItsSeconds) {
  settings.set(&SerialSection::rts, false);
  open_port();
  // The pulse raises RTS and lowers it after 2 s: it is still up at 1.99 s and down by 2.01 s.
  process("{RTS_PULSE[2]}");
  EXPECT_EQ(main_port.rts, true);
  loop.advance(1.99);
  EXPECT_EQ(main_port.rts, true);
  loop.advance(0.02);
  EXPECT_EQ(main_port.rts, false);
  EXPECT_FALSE(subsystem->control_lines().pulsing());
}

TEST_F(SerialControlLinesTest, ASecondPulseMovesTheDeadline) {
  open_port();
  process("{DTR_PULSE[2]}");
  loop.advance(1);
  // The second pulse at 1 s moves the end to 3 s, so DTR is up at 2.5 s and down at 3.1 s.
  process("{DTR_PULSE[2]}");
  loop.advance(1.5);
  EXPECT_EQ(main_port.dtr, true);
  loop.advance(0.6);
  EXPECT_EQ(main_port.dtr, false);
}

TEST_F(SerialControlLinesTest, APulseWaitsWhileTheSectionIsDisabled) {
  open_port();
  process("{RTS_PULSE[0.5]}");
  // While the section is disabled the expired pulse is held; re-enabling lets the next tick end
  // it.
  settings.set(&SerialSection::enabled, false);
  loop.advance(2);
  EXPECT_EQ(main_port.rts, true);
  settings.set(&SerialSection::enabled, true);
  loop.advance(0.01);
  EXPECT_EQ(main_port.rts, false);
}

TEST_F(SerialControlLinesTest, APulseAcrossMidnightLastsItsSeconds) {
  // One second before midnight, a 2 s pulse still ends between 1.5 and 2.1 s.
  loop.set_time_of_day(24 * 3600 - 1);
  open_port();
  process("{RTS_PULSE[2]}");
  loop.advance(1.5);
  EXPECT_EQ(main_port.rts, true);
  loop.advance(0.6);
  EXPECT_EQ(main_port.rts, false);
}

TEST_F(SerialControlLinesTest, CtsActionsRunOnceForEachChange) {
  open_port();
  settings.set(&SerialSection::cts_on_action, "{F1}");
  settings.set(&SerialSection::cts_off_action, "up");
  take_trace();
  // The lines are polled, and the CTS rise runs the on action while the fall runs the off action,
  // each once.
  main_port.cts_line = true;
  loop.advance(0.5);
  EXPECT_THAT(traced("RX ALL:"), ElementsAre("{F1}"));
  main_port.cts_line = false;
  loop.advance(0.5);
  EXPECT_THAT(traced("RX ALL:"), ElementsAre("up"));
}

TEST_F(SerialControlLinesTest, DsrWithoutAReleaseActionRunsOnlyThePush) {
  open_port();
  settings.set(&SerialSection::dsr_on_action, "D");
  main_port.dsr_line = true;
  loop.advance(0.2);
  main_port.dsr_line = false;
  loop.advance(0.2);
  // With no release action, the DSR fall runs nothing.
  EXPECT_THAT(traced("RX ALL:"), ElementsAre("D"));
}

TEST_F(SerialControlLinesTest, ConfiguringActionsAsksFourBoxesAndRaisesTheOutputs) {
  settings.set(&SerialSection::rts, false);
  open_port();
  // The four answers fill CTS push, CTS release, DSR push and DSR release in order, trimmed, so "
  // {F1} " is stored as {F1}.
  input_box.answers = {" {F1} ", "", "", "x"};
  subsystem->cts_dsr_actions().configure();
  ASSERT_EQ(input_box.questions.size(), 4u);
  EXPECT_EQ(input_box.questions[0].title, "CTS enter the action to associate (action push):");
  EXPECT_EQ(input_box.questions[3].prompt,
            "DSR pins 4 and 6 of your DB9 serial port\n"
            "Enter the action to associate (action release): ");
  EXPECT_EQ(settings.get(&SerialSection::cts_on_action), "{F1}");
  EXPECT_EQ(settings.get(&SerialSection::dsr_off_action), "x");
  EXPECT_TRUE(subsystem->cts_dsr_actions().watching());
  EXPECT_FALSE(subsystem->cts_dsr_actions().control_switches_usable());
  // With any action set the lines are watched, the control switches are not usable and RTS is
  // raised although it was off.
  EXPECT_EQ(main_port.rts, true);

  // All empty answers stop the watch and free the switches.
  input_box.answers = {"", "", "", ""};
  subsystem->cts_dsr_actions().configure();
  EXPECT_FALSE(subsystem->cts_dsr_actions().watching());
  EXPECT_TRUE(subsystem->cts_dsr_actions().control_switches_usable());
}

TEST_F(SerialControlLinesTest, ResumeReopensThePortSixSecondsAfterASleep) {
  // The initialisation file is written on each open: once at first and once after the resume,
  // which gives II.
  files.put(kInitFile, "I");
  open_port();
  const int opens = main_port.opens();
  loop.advance(1.5);
  loop.suspend(60);
  // A 60 s sleep reopens the port 6 s after the resume: not at 5.9 s, but by 6.1 s, and only once.
  loop.advance(5.9);
  EXPECT_EQ(main_port.opens(), opens);
  loop.advance(0.2);
  EXPECT_EQ(main_port.opens(), opens + 1);
  EXPECT_EQ(main_port.written, "II");
  loop.advance(20);
  EXPECT_EQ(main_port.opens(), opens + 1);
}

struct ClockCase {
  const char* name;
  void (VirtualEventLoop::*move)(double);
  double seconds;
};

class ResumeClockTest : public SerialTest, public ::testing::WithParamInterface<ClockCase> {};

// A 3 s sleep and clock jumps of 3 or 60 s are not treated as a sleep and reopen nothing.
TEST_P(ResumeClockTest, ClockMovesOtherThanASleepDoNotReopen) {
  open_port();
  const int opens = main_port.opens();
  loop.advance(1.5);
  (loop.*GetParam().move)(GetParam().seconds);
  loop.advance(20);
  EXPECT_EQ(main_port.opens(), opens);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ResumeClockTest,
    ::testing::Values(ClockCase{"ShortSleep", &VirtualEventLoop::suspend, 3},
                      ClockCase{"SmallTimeStep", &VirtualEventLoop::jump_clock, 3},
                      ClockCase{"NtpStepForward", &VirtualEventLoop::jump_clock, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialControlLinesTest, AnOpenPortThatIsIdleWakesNoTimer) {
  open_port();
  loop.advance(2);
  // After two seconds to settle, sixty seconds with the port open and idle must add no timer
  // ticks.
  const int64_t ticks = loop.timer_ticks();
  loop.advance(60);
  EXPECT_EQ(loop.timer_ticks(), ticks) << "the sleep watch or another timer polls";
}

TEST_F(SerialControlLinesTest, NoSleepIsWatchedForWhileNoPortIsOpen) {
  main_port.existing = {};
  start();
  settings.set(&SerialSection::port, "1");
  loop.advance(2);
  // Ten seconds at one retry per 500 ms is 20 ticks, which leaves room within 30 for the file's
  // interval timer.
  const int64_t ticks = loop.timer_ticks();
  loop.advance(10);
  // Only the retry of the closed port (every 500 ms) and the interval timer of the initialisation
  // file.
  EXPECT_LE(loop.timer_ticks() - ticks, 30);
}

}  // namespace
}  // namespace tavrin::testing
