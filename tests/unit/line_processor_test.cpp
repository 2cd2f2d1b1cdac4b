#include <gtest/gtest.h>

#include "line_core_fixture.h"

namespace tavrin::testing {
namespace {

TEST_F(LineCoreTest, TypesTheLineBetweenPrefixAndSuffix) {
  core.settings.prefix = "<";
  core.settings.suffix = ">{ASCII:13}";
  EXPECT_EQ(process("ABC"), "<ABC>\r");
  EXPECT_EQ(typed(), (std::vector<std::string>{"<ABC>\r"}));
}

TEST_F(LineCoreTest, TracesTheReceivedLineTheCommandsAndTheOutputs) {
  process("12\r", Source::Serial);
  EXPECT_EQ(take_trace(), (std::vector<std::string>{"RX SERIAL:12\r", "TX KB:12\r"}));
  process("12{CURPREFIX}", Source::All);
  EXPECT_EQ(take_trace(),
            (std::vector<std::string>{"RX ALL:12{CURPREFIX}", "TX KB:12"}));  // no trace of its own
  process("a{STRING_RIGHT[ab,1]}", Source::Plugin);
  process("x", Source::Button);
  const std::vector<std::string> trace = take_trace();
  EXPECT_EQ(trace.front(), "RX PLUGIN:a{STRING_RIGHT[ab,1]}");
  EXPECT_EQ(trace.back(), "TX KB:x");
  EXPECT_EQ(trace[trace.size() - 2], "RX BUTTON:x");
}

TEST_F(LineCoreTest, RemovesTheListedCodesFromTheWholeText) {
  core.settings.removal_codes = {"13", " 10 ", "", "300", "-1", "abc"};
  add_rule("{ALL_RX}", "RX_DATA{ASCII:13}!");
  // "abc" reads as 0 and removes code 0; blank and out-of-range entries are ignored.
  EXPECT_EQ(process(std::string("a\r\nb\0", 5)), "ab\r!");
}

TEST_F(LineCoreTest, TheEndOfRepeatLineProducesNoOutputUnlessARuleTurnsItIntoSomething) {
  EXPECT_EQ(process("{SER_NB_END}", Source::Button), "");
  EXPECT_TRUE(journal.entries.empty());
  add_rule("\"{SER_NB_END}\"", "done");
  EXPECT_EQ(process("{SER_NB_END}", Source::Button), "done");
}

TEST_F(LineCoreTest, LastCommandTextIsTheLineAfterTheFixedSubstitutions) {
  process("first");
  EXPECT_EQ(process("[LST_TXCMD]"), "[first]");
  EXPECT_EQ(process("LST_TXCMD"), "[first]");
}

TEST_F(LineCoreTest, TheTargetWindowIsActivatedBeforeOutputThenWaitedFor) {
  core.settings.target_window = "  Notepad ";
  process("a");
  EXPECT_EQ(windows.activated, (std::vector<std::string>{"Notepad"}));
  EXPECT_EQ(loop.now_ms(), 50);
  process("k", Source::Keyboard);
  EXPECT_EQ(windows.activated.size(), 1u);
  core.switches.keyboard = false;
  process("b");
  EXPECT_EQ(windows.activated.size(), 1u);
  EXPECT_EQ(loop.now_ms(), 100);  // the wait happens even without activation
}

TEST_F(LineCoreTest, ALineArrivingDuringAnInputBoxIsProcessedAfterTheCurrentOne) {
  input_box.on_ask = [this] {
    std::string nested = "second";
    processor.process_line(nested, Source::Serial);
  };
  EXPECT_EQ(process("first {INPUT_BOX[q,t,0,0,answer]}"), "first answer");
  EXPECT_EQ(typed(), (std::vector<std::string>{"first answer", "second"}));
}

// A stream read brings several lines; while the first waits in an input box
// (as it would while typing), the next read arrives. Every line keeps its place.
TEST_F(LineCoreTest, LinesReadTogetherKeepTheirOrderAheadOfLaterReads) {
  input_box.on_ask = [this] {
    input_box.on_ask = nullptr;
    processor.receive_lines({"03", "04"}, Source::All);
  };
  processor.receive_lines({"00 {INPUT_BOX[q,t,0,0,a]}", "01", "02"}, Source::All);
  EXPECT_EQ(typed(), (std::vector<std::string>{"00 a", "01", "02", "03", "04"}));
}

// Without a keyboard, a captured-key line with no command cannot wait and is
// finished at once; behind a line that waits for the target window it still
// keeps its place, and the queue is idle only when the last line is done.
TEST_F(LineCoreTest, LinesThatCannotWaitKeepTheirPlaceBehindALineThatWaits) {
  core.switches.keyboard = false;
  core.settings.target_window = "Editor";  // every line but a captured key's waits 50 ms
  std::vector<std::string> done;
  const auto record = [&done](const std::string& text) { done.push_back(text); };
  processor.receive("A", Source::Keyboard, record);
  EXPECT_EQ(done, (std::vector<std::string>{"A"}));
  EXPECT_TRUE(processor.idle());
  processor.receive("00", Source::All, record);
  processor.receive("01", Source::Keyboard, record);
  processor.receive("02 {CURPREFIX}", Source::Keyboard, record);
  int idle_calls = 0;
  processor.when_idle([&idle_calls] { ++idle_calls; });
  EXPECT_EQ(done, (std::vector<std::string>{"A"}));
  EXPECT_FALSE(processor.idle());
  loop.run_until([this] { return processor.idle(); });
  EXPECT_EQ(done, (std::vector<std::string>{"A", "00", "01", "02 "}));
  EXPECT_EQ(idle_calls, 1);
  EXPECT_TRUE(typed().empty());
}

TEST_F(LineCoreTest, StepsLeftForLaterLinesRunInOrderWhenTheLineIsDone) {
  std::string value = "old";
  registered += core.commands.add("{SETLATER[", [&value](CommandCall& call) {
    call.line().when_done.push_back([&value, next = call.field(1)] { value = next; });
    call.remove();
  });
  registered += core.commands.add("{VALUE}", [&value](CommandCall& call) { call.replace(value); });
  EXPECT_EQ(process("{SETLATER[a]}{SETLATER[b]}{VALUE}"), "old");
  EXPECT_EQ(value, "b");
  EXPECT_EQ(process("{VALUE}"), "b");
}

TEST_F(LineCoreTest, TxLstcmdReplacesTheLastCommandText) {
  process("first{TX_LSTCMD[X]}");
  EXPECT_EQ(process("LST_TXCMD"), "X");
  EXPECT_EQ(process("again"), "again");
  EXPECT_EQ(process("LST_TXCMD"), "again");
}

TEST_F(LineCoreTest, AnEmptyLineReachesNoOutputAndGetsNoPrefix) {
  core.settings.prefix = "P";
  EXPECT_EQ(process(""), "");
  EXPECT_TRUE(journal.entries.empty());
}

TEST_F(LineCoreTest, AByteZeroIsAnOrdinaryCharacter) {
  const std::string line("a\0b", 3);
  EXPECT_EQ(process(line), line);
}

}  // namespace
}  // namespace tavrin::testing
