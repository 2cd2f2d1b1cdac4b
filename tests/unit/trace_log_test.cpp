#include "core/trace_log.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(TraceLog, RendersCodesInDecimalAndHexadecimal) {
  EXPECT_EQ(TraceLog::render("RX SERIAL:", "12\r", TraceDisplay::Dec),
            "RX SERIAL:12\r = DEC:[49][50][13]");
  EXPECT_EQ(TraceLog::render("TX KB:", "\r\n\xFF", TraceDisplay::Hex),
            "TX KB:\r\n\xFF = HEX:[0D][0A][FF]");
  EXPECT_EQ(TraceLog::render("CMD:", "", TraceDisplay::Dec), "CMD: = DEC:");
}

TEST(TraceLog, ShowsCodeZeroAsAQuestionMarkOnlyInTheReadablePart) {
  const std::string text("a\0b", 3);
  EXPECT_EQ(TraceLog::render("RX TCP:", text, TraceDisplay::Dec), "RX TCP:a?b = DEC:[97][0][98]");
  EXPECT_EQ(TraceLog::render("RX TCP:", text, TraceDisplay::Hex), "RX TCP:a?b = HEX:[61][00][62]");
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
  Registration second_listens = log.add_listener(second);
  for (int i = 1; i <= 101; ++i) log.write(std::to_string(i), "CMD:");
  ASSERT_EQ(log.lines().size(), TraceLog::kMaxLines);
  EXPECT_EQ(log.lines().front(), TraceLog::render("CMD:", "2", TraceDisplay::Dec));
  EXPECT_EQ(log.lines().back(), TraceLog::render("CMD:", "101", TraceDisplay::Dec));
  EXPECT_EQ(first.lines.size(), 101u);
  second_listens.reset();
  log.set_display(TraceDisplay::Hex);
  log.write("A", "CMD:");
  EXPECT_EQ(first.lines.back(), "CMD:A = HEX:[41]");
  EXPECT_EQ(second.lines.size(), 101u);
}

}  // namespace
}  // namespace tavrin
