/*
 * Each test here checks TraceLog in one of two ways: through the static render, or through a log
 * object that stores lines and passes them on. render joins a prefix, the readable text, then " =
 * DEC:" or " = HEX:" and one bracketed code per byte, and it cuts long texts at kMaxTextShown. A
 * log renders each write in the display set at that moment and keeps the newest kMaxLines lines.
 * It hands every line to each listener whose Registration is still held, even after keep_no_lines.
 */
#include "core/trace_log.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(TraceLog, RendersCodesInDecimalAndHexadecimal) {
  EXPECT_EQ(TraceLog::render("RX SERIAL:", "12\r", TraceDisplay::Dec),
            "RX SERIAL:12\r = DEC:[49][50][13]");
  // The byte "\xFF" comes out as [FF], so bytes are coded unsigned, as two upper-case hex digits.
  EXPECT_EQ(TraceLog::render("TX KB:", "\r\n\xFF", TraceDisplay::Hex),
            "TX KB:\r\n\xFF = HEX:[0D][0A][FF]");
  // An empty text leaves nothing after the prefix and nothing after "DEC:".
  EXPECT_EQ(TraceLog::render("CMD:", "", TraceDisplay::Dec), "CMD: = DEC:");
}

TEST(TraceLog, ShowsCodeZeroAsAQuestionMarkOnlyInTheReadablePart) {
  // The length argument keeps the embedded zero byte; built from the literal alone, the string
  // would end at "a".
  const std::string text("a\0b", 3);
  EXPECT_EQ(TraceLog::render("RX TCP:", text, TraceDisplay::Dec), "RX TCP:a?b = DEC:[97][0][98]");
  EXPECT_EQ(TraceLog::render("RX TCP:", text, TraceDisplay::Hex), "RX TCP:a?b = HEX:[61][00][62]");
}

TEST(TraceLog, ShowsABoundedPartOfALongTextWithItsLength) {
  // The text is kMaxTextShown plus three bytes. The expected "(4099 bytes)" below therefore holds
  // only while kMaxTextShown is 4096.
  const std::string text = std::string(TraceLog::kMaxTextShown, 'a') + "bcd";
  const std::string line = TraceLog::render("CMD:", text, TraceDisplay::Hex);
  const std::string shown =
      "CMD:" + std::string(TraceLog::kMaxTextShown, 'a') + "\x85 (4099 bytes) = HEX:";
  ASSERT_TRUE(line.starts_with(shown));
  // Only the shown part gets codes: the three bytes past the bound add no "[..]" groups.
  EXPECT_EQ(line.size(),
            shown.size() + 4 * TraceLog::kMaxTextShown);  // one "[61]" per shown character
  // A text of exactly kMaxTextShown bytes is not cut, so it has no marker.
  EXPECT_EQ(TraceLog::render("CMD:", text.substr(0, TraceLog::kMaxTextShown), TraceDisplay::Dec)
                .find('\x85'),
            std::string::npos);
}

TEST(TraceLog, KeepsOnlyTheBoundedPartOfAHundredLongLines) {
  TraceLog log;
  // Each write is a 1 MiB text, and 110 writes also go past kMaxLines, so trimming and cutting are
  // both in play.
  const std::string megabyte(1 << 20, 'x');
  for (int i = 0; i < 110; ++i) log.write(megabyte, "RX TCP:");
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line, TraceLog::render("RX TCP:", megabyte, TraceDisplay::Dec));
    // In DEC each shown 'x' costs one readable byte plus "[120]", which is six characters. The 64
    // leaves room for the prefix, the marker and the length.
    EXPECT_LT(line.size(), 6 * TraceLog::kMaxTextShown + 64);
  }
}

TEST(TraceLog, StoredLinesKeepTheDisplayTheyWereWrittenIn) {
  TraceLog log;
  log.write("A", "CMD:");
  log.set_display(TraceDisplay::Hex);
  log.write("A", "CMD:");
  // Each stored line keeps the display it was rendered in; set_display changes only later writes.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"CMD:A = DEC:[65]", "CMD:A = HEX:[41]"}));
  // clear empties the stored lines but keeps the display, so the next line is in HEX.
  log.clear();
  EXPECT_TRUE(log.lines().empty());
  log.write("B", "CMD:");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"CMD:B = HEX:[42]"}));
}

class CountingListener : public TraceListener {
 public:
  void trace_line_added(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

TEST(TraceLog, KeepsTheNewestHundredLinesAndTellsEveryListener) {
  TraceLog log;
  CountingListener first;
  CountingListener second;
  const Registration first_listens = log.add_listener(first);
  // Not const, so that reset can end this listener's registration partway through the test.
  Registration second_listens = log.add_listener(second);
  // 101 writes is one more than the store holds, so the line for "1" is dropped and "2" becomes
  // the oldest.
  for (int i = 1; i <= 101; ++i) log.write(std::to_string(i), "CMD:");
  ASSERT_EQ(log.lines().size(), TraceLog::kMaxLines);
  EXPECT_EQ(log.lines().front(), TraceLog::render("CMD:", "2", TraceDisplay::Dec));
  EXPECT_EQ(log.lines().back(), TraceLog::render("CMD:", "101", TraceDisplay::Dec));
  // A listener gets every line, including the one the store has already dropped.
  EXPECT_EQ(first.lines.size(), 101u);
  // Once its Registration is reset, second hears nothing more and stays at 101.
  second_listens.reset();
  log.set_display(TraceDisplay::Hex);
  log.write("A", "CMD:");
  EXPECT_EQ(first.lines.back(), "CMD:A = HEX:[41]");
  EXPECT_EQ(second.lines.size(), 101u);
}

// A listener that writes a trace line while it is told of one: every
// listener gets both lines whole, the nested one first.
TEST(TraceLog, ALineWrittenWhileAnotherIsToldReachesEveryListenerBesideIt) {
  struct Echo : TraceListener {
    TraceLog* log = nullptr;
    void trace_line_added(const std::string& line) override {
      // Only lines starting with "RX:" echo, so the ECHO line it writes does not set off another
      // write.
      if (line.starts_with("RX:")) log->write("seen", "ECHO:");
    }
  };
  TraceLog log;
  Echo echo;
  echo.log = &log;
  CountingListener after;
  const Registration echo_listens = log.add_listener(echo);
  const Registration after_listens = log.add_listener(after);
  log.write("ab", "RX:");
  // The nested ECHO line reaches `after` whole, and before the RX line that caused it.
  EXPECT_EQ(after.lines, (std::vector<std::string>{"ECHO:seen = DEC:[115][101][101][110]",
                                                   "RX:ab = DEC:[97][98]"}));
}

TEST(TraceLog, ALogThatKeepsNoLinesStillTellsItsListenersEveryLine) {
  TraceLog log;
  log.write("kept before", "CMD:");
  // After this, lines() is empty, even of the line written before the call.
  log.keep_no_lines();
  log.write("nobody listens", "CMD:");
  EXPECT_TRUE(log.lines().empty());
  CountingListener listener;
  const Registration listens = log.add_listener(listener);
  log.set_display(TraceDisplay::Hex);
  log.write("A", "TX KB:");
  // One byte over the bound: a listener gets the same cut rendering that render gives.
  log.write(std::string(TraceLog::kMaxTextShown + 1, 'b'), "RX TCP:");
  EXPECT_EQ(listener.lines,
            (std::vector<std::string>{
                "TX KB:A = HEX:[41]",
                TraceLog::render("RX TCP:", std::string(TraceLog::kMaxTextShown + 1, 'b'),
                                 TraceDisplay::Hex)}));
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace tavrin
