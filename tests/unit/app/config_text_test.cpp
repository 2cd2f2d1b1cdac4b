/*
 * Tests the configuration text helpers. split_config_lines breaks file bytes at CR LF, a lone CR
 * or a lone LF, and join_config_lines writes each line ending with CR LF. has_bare_line_feeds
 * finds an LF with no CR before it. print_number writes a number with a blank around it.
 * InputLines cuts a stream into lines at LF across several feeds.
 */
#include "config_files/config_text.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "config_files/input_lines.h"

namespace tavrin {
namespace {

using testing::named_by;

struct SplitCase {
  std::string bytes;
  std::vector<std::string> lines;
};

class ConfigLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ConfigLinesTest, EndAtCrLfCrOrLf) {
  EXPECT_EQ(split_config_lines(GetParam().bytes), GetParam().lines);
  // Written back, every line ends with CR LF and reads the same.
  EXPECT_EQ(split_config_lines(join_config_lines(GetParam().lines)), GetParam().lines);
}

// An empty input gives no lines, and a final line end adds no empty last line. In "a\r\rb" two CRs
// make an empty line between. The last case is built with an explicit length of 4 so the NUL byte
// stays in the string and must pass through unchanged, as must the high byte.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigLinesTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"a\r\nb\r\n", {"a", "b"}},
                      SplitCase{"a\rb", {"a", "b"}}, SplitCase{"a\nb\r\n", {"a", "b"}},
                      SplitCase{"a\n\nb\n", {"a", "", "b"}}, SplitCase{"a\r\rb", {"a", "", "b"}},
                      SplitCase{"\r\n\r\nx", {"", "", "x"}},
                      SplitCase{std::string("\0\xE9\r\n", 4), {std::string("\0\xE9", 2)}}),
    named_by(&SplitCase::bytes));

TEST(ConfigTextTest, BareLineFeedsAreToldApartFromCrLf) {
  EXPECT_TRUE(has_bare_line_feeds("a\nb"));
  EXPECT_TRUE(has_bare_line_feeds("\n"));
  EXPECT_TRUE(has_bare_line_feeds("a\r\nb\n"));
  EXPECT_FALSE(has_bare_line_feeds("a\r\nb\r\n"));
  EXPECT_FALSE(has_bare_line_feeds("a\rb"));
}

TEST(ConfigTextTest, NumbersAreWrittenWithABlankOnEachSide) {
  EXPECT_EQ(print_number(1), " 1 ");
  EXPECT_EQ(print_number(0), " 0 ");
  // A negative number gets no leading blank: the minus sign takes its place.
  EXPECT_EQ(print_number(-1), "-1 ");
  EXPECT_EQ(join_config_lines({" 1 ", "True"}), " 1 \r\nTrue\r\n");
}

TEST(InputLinesTest, SplitAtLineFeedsKeepingCarriageReturnsAndTheUnendedLastLine) {
  InputLines input;
  // Only LF ends a line, so the CR stays in "ab\r"; the unended "c" is held and joined to the next
  // feed's "d".
  EXPECT_EQ(input.feed("ab\r\nc"), (std::vector<std::string>{"ab\r"}));
  EXPECT_EQ(input.feed("d\n\n"), (std::vector<std::string>{"cd", ""}));
  EXPECT_EQ(input.feed("tail"), std::vector<std::string>{});
  // finish hands back the unended remainder once; a second call finds nothing left.
  EXPECT_EQ(input.finish(), "tail");
  EXPECT_EQ(input.finish(), std::nullopt);
}

}  // namespace
}  // namespace tavrin
