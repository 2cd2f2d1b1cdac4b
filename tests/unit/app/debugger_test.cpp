/*
 * Tests the Debugger presenter, which shows the trace log in a docked panel and an optional
 * detached window, copies and saves the log, and sends a test command after a countdown. The
 * fixture wires a LineCore, Application and LineProcessor to fake files and a fake clipboard, and
 * attaches a FakeDebuggerView as the panel. Traced lines reach the views only when the virtual
 * loop passes the refresh interval, and the countdown ticks are driven the same way.
 */
#include "presenters/debugger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_desktop_services.h"
#include "fake_file_system.h"
#include "virtual_event_loop.h"

namespace tavrin {
namespace {

// A window of the debugger: what it was told, as a list widget would keep it.
class FakeDebuggerView : public DebuggerView {
 public:
  // Acts like a bounded list widget: it appends a whole batch, then drops the oldest lines beyond
  // TraceLog::kMaxLines; batches tells a batched update from line-by-line updates.
  void append_lines(const std::vector<std::string>& added) override {
    ++batches;
    lines.insert(lines.end(), added.begin(), added.end());
    while (lines.size() > TraceLog::kMaxLines) lines.erase(lines.begin());
  }
  void clear_lines() override { lines.clear(); }
  void show_test_send(const std::string& shown, bool now_counting) override {
    caption = shown;
    counting = now_counting;
    captions.push_back(shown);
  }

  std::vector<std::string> lines;
  int batches = 0;
  // Matches the idle caption that the debugger restores after a countdown.
  std::string caption = "Send after 10 seconds:";
  bool counting = false;
  // Every caption ever shown, so the countdown test can check each tick.
  std::vector<std::string> captions;
};

class DebuggerTest : public ::testing::Test {
 protected:
  DebuggerTest() {
    files.create_directory("/drive");
    core.desktop.clipboard = &clipboard;
    debugger.set_panel(&panel);
  }
  // The views are declared after the debugger and are destroyed before it, so both are detached
  // here first.
  ~DebuggerTest() override {
    debugger.set_panel(nullptr);
    debugger.detached_closed();
  }

  void trace(int count, const std::string& text = "line") {
    // Each line gets its index appended, so every line is distinct, and carries the RX ALL: label.
    for (int i = 0; i < count; ++i) core.trace.write(text + std::to_string(i), "RX ALL:");
  }
  // Lines of the log that are not the test command's own trace.
  std::vector<std::string> labelled(const std::string& label) const {
    std::vector<std::string> found;
    for (const std::string& line : core.trace.lines()) {
      // rfind at position 0 tests whether the line starts with the label.
      if (line.rfind(label, 0) == 0) found.push_back(line);
    }
    return found;
  }

  testing::VirtualEventLoop loop;
  testing::FakeFileSystem files;
  testing::FakeClipboard clipboard;
  LineCore core{loop};
  KeyboardSettings keyboard;
  Application app{core, keyboard, files, DrivePaths("/drive"), nullptr};
  LineProcessor processor{core};
  Debugger debugger{app, core, processor};
  FakeDebuggerView panel;
  FakeDebuggerView detached;
};

TEST_F(DebuggerTest, NewLinesReachTheViewInBatchesAndItKeepsTheNewest100) {
  panel.batches = 0;
  trace(3);
  EXPECT_TRUE(panel.lines.empty()) << "shown with the next refresh, not line by line";
  loop.advance(Debugger::kRefreshMs / 1000.0);
  EXPECT_EQ(panel.batches, 1);
  ASSERT_EQ(panel.lines.size(), 3U);
  // A traced line shows its text, then " = DEC:" and each byte as a bracketed decimal number.
  EXPECT_EQ(panel.lines[0], "RX ALL:line0 = DEC:[108][105][110][101][48]");

  trace(250, "more");
  loop.advance(Debugger::kRefreshMs / 1000.0);
  EXPECT_EQ(panel.batches, 2);
  EXPECT_EQ(panel.lines, core.trace.lines()) << "the view shows what the log keeps";
  // 3 + 250 lines were traced and the newest 100 are kept, so the first kept line is more150.
  EXPECT_EQ(panel.lines.front().rfind("RX ALL:more150", 0), 0U);

  const int64_t ticks = loop.timer_ticks();
  loop.advance(10);
  // The refresh timer stops once nothing is waiting.
  EXPECT_EQ(loop.timer_ticks(), ticks) << "no refresh while nothing is traced";
}

TEST_F(DebuggerTest, TheHexChoiceAppliesToNewLinesOnly) {
  core.trace.write("1\r", "RX SERIAL:");
  // The hex setting is read when a line is written, so the earlier line keeps its decimal form.
  app.settings().set(&ProcessingSection::hex_trace, true);
  core.trace.write("1\r", "RX SERIAL:");
  loop.advance(1);
  EXPECT_EQ(panel.lines, (std::vector<std::string>{"RX SERIAL:1\r = DEC:[49][13]",
                                                   "RX SERIAL:1\r = HEX:[31][0D]"}));
}

TEST_F(DebuggerTest, ClearEmptiesTheLogAndEveryWindowAndDropsWaitingLines) {
  debugger.detached_opened(detached);
  trace(5);
  loop.advance(1);
  // These lines are still waiting for the refresh when clear runs, so clear must drop them as
  // well.
  trace(2);  // not shown yet
  debugger.clear_clicked();
  loop.advance(1);
  EXPECT_EQ(core.trace.size(), 0U);
  EXPECT_TRUE(panel.lines.empty());
  EXPECT_TRUE(detached.lines.empty());
}

TEST_F(DebuggerTest, TheDetachedWindowStartsWithTheWholeLogAndThenMirrorsIt) {
  // With four lines traced, the detached window opening must flush the waiting ones to the panel
  // and give the whole log to the new window.
  trace(4);  // two of them still waiting for the refresh
  debugger.detached_opened(detached);
  EXPECT_EQ(detached.lines, core.trace.lines());
  EXPECT_EQ(panel.lines, core.trace.lines()) << "the waiting lines went to the panel";

  trace(1, "after");
  loop.advance(1);
  EXPECT_EQ(detached.lines, core.trace.lines()) << "no line twice, none missing";
  EXPECT_EQ(panel.lines, detached.lines);

  debugger.detached_closed();
  trace(1, "closed");
  loop.advance(1);
  // Once closed, the detached window keeps its 4 + 1 lines and gets no more.
  EXPECT_EQ(detached.lines.size(), 5U);
}

TEST_F(DebuggerTest, CopyPutsEveryLineWithCrLfOnTheClipboard) {
  clipboard.set_text("old");
  debugger.copy_clicked();
  // The empty log replaces the old clipboard text with an empty one.
  EXPECT_EQ(clipboard.text(), "") << "an empty log copies an empty text";
  core.trace.write("A", "RX ALL:");
  core.trace.write("B", "TX KB:");
  debugger.copy_clicked();
  EXPECT_EQ(clipboard.text(), "RX ALL:A = DEC:[65]\r\nTX KB:B = DEC:[66]\r\n");
}

TEST_F(DebuggerTest, SaveWritesTitleDateLineAndEscapedLinesToTheDriveRoot) {
  EXPECT_EQ(Debugger::save_file_of(Debugger::kSaveCaption), "C:\\VelmDebug.txt");
  loop.set_date({2026, 12, 13});
  loop.set_time_of_day(7 * 3600 + 5 * 60 + 9);
  // The older file is longer than the new one, so the save must replace it rather than write over
  // its start.
  files.put("/drive/VelmDebug.txt", "an older, longer log that must not survive");
  core.trace.write("12\r\n", "RX SERIAL:");
  core.trace.write(std::string("a\0b", 3), "TX KB:");
  debugger.save_clicked();
  // The date line reads day/month/year and hours:minutes:seconds; control characters are written
  // as {ASCII:n} tokens and the NUL byte as ?.
  EXPECT_EQ(files.read("/drive/VelmDebug.txt"),
            app.window_title() +
                "\r\n"
                "-------------------[13/12/2026]---[07:05:09]-------------------\r\n"
                "RX SERIAL:12{ASCII:13}{ASCII:10} = DEC:[49][50][13][10]\r\n"
                "TX KB:a?b = DEC:[97][0][98]\r\n");
}

TEST_F(DebuggerTest, ASaveThatFailsIsTraced) {
  files.failing_writes.insert("/drive/VelmDebug.txt");
  debugger.save_clicked();
  // The failure is reported as a single trace line labelled SAVE:.
  ASSERT_EQ(labelled("SAVE:").size(), 1U);
  EXPECT_NE(labelled("SAVE:")[0].find("cannot write C:\\VelmDebug.txt: refused"),
            std::string::npos);
}

TEST_F(DebuggerTest, TheCountdownSendsOnTheEleventhTickWithTheWindowsLockedUntilThen) {
  debugger.detached_opened(detached);
  app.settings().set(&ProcessingSection::test_command, "hello");
  debugger.send_later_clicked();
  EXPECT_TRUE(debugger.counting());
  EXPECT_TRUE(panel.counting);
  EXPECT_TRUE(detached.counting);
  // Counting locks both windows and shows 10 at once.
  EXPECT_EQ(panel.caption, "10");

  loop.advance(10.0);
  // Ten one-second ticks show 09 down to 00, eleven captions in all.
  EXPECT_EQ(panel.captions, (std::vector<std::string>{"10", "09", "08", "07", "06", "05", "04",
                                                      "03", "02", "01", "00"}));
  EXPECT_EQ(detached.caption, "00");
  EXPECT_TRUE(labelled("RX ALL:").empty()) << "nothing sent before the eleventh tick";

  loop.advance(1.0);
  EXPECT_FALSE(debugger.counting());
  EXPECT_FALSE(panel.counting);
  EXPECT_FALSE(detached.counting);
  EXPECT_EQ(panel.caption, "Send after 10 seconds:");
  EXPECT_EQ(detached.caption, "Send after 10 seconds:");
  EXPECT_EQ(labelled("RX ALL:"),
            (std::vector<std::string>{"RX ALL:hello = DEC:[104][101][108][108][111]"}));

  // After the send the countdown stays finished, and further time sends nothing more.
  loop.advance(30);
  EXPECT_EQ(labelled("RX ALL:").size(), 1U) << "sent once";
}

// Send now uses millisecond ticks: the first tick sends nothing, the second sends.
TEST_F(DebuggerTest, SendNowSendsOnTheSecondMillisecondTick) {
  app.settings().set(&ProcessingSection::test_command, "now");
  debugger.send_now_clicked();
  EXPECT_TRUE(panel.counting) << "the window is locked even for the instant";
  loop.advance(0.001);
  EXPECT_TRUE(labelled("RX ALL:").empty());
  loop.advance(0.001);
  EXPECT_EQ(labelled("RX ALL:").size(), 1U);
  EXPECT_FALSE(panel.counting);
}

TEST_F(DebuggerTest, AnEmptyCommandSendsNothing) {
  debugger.send_later_clicked();
  EXPECT_FALSE(debugger.counting()) << "an empty command starts nothing";

  app.settings().set(&ProcessingSection::test_command, "abc");
  debugger.send_later_clicked();
  loop.advance(3.0);
  // The command is read again at each tick; once it is empty, the countdown ends without sending.
  app.settings().set(&ProcessingSection::test_command, "");  // emptied during the countdown
  loop.advance(1.0);                                         // the next tick turns to 1 ms ticks
  loop.advance(0.02);
  EXPECT_FALSE(debugger.counting()) << "the countdown ends within milliseconds";
  EXPECT_FALSE(panel.counting);
  EXPECT_TRUE(labelled("RX ALL:").empty());
}

TEST_F(DebuggerTest, ASecondClickWhileCountingDoesNotRestartTheCountdown) {
  app.settings().set(&ProcessingSection::test_command, "x");
  debugger.send_later_clicked();
  // Trace: 5 s pass, both clicks are ignored, and 6 more seconds reach the eleventh tick of the
  // first countdown, so the command goes out once.
  loop.advance(5.0);
  debugger.send_now_clicked();
  debugger.send_later_clicked();
  loop.advance(6.0);
  EXPECT_EQ(labelled("RX ALL:").size(), 1U);
}

TEST(DebuggerSamples, TheCommandListHoldsTheThirtySamplesInOrder) {
  const auto& samples = Debugger::test_commands();
  // Index 14 is empty and index 15 is a heading line, so the list mixes commands with separators.
  ASSERT_EQ(samples.size(), 30U);
  EXPECT_EQ(samples[0], "{TX_SERIAL[Hello{ASCII:13}{ASCII:10}]}");
  EXPECT_EQ(samples[3], "{TX_FILE[C:\\test.txt,Hello !!!]}");
  EXPECT_EQ(samples[14], "");
  EXPECT_EQ(samples[15], "*** Some Scales/Balances commands ***");
  EXPECT_EQ(samples[29], "{TX_SERIAL[{ASCII:27}P{ASCII:13}{ASCII:10}]}");
}

}  // namespace
}  // namespace tavrin
