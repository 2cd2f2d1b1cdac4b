#include "core/date_format.h"

#include <gtest/gtest.h>

#include <clocale>

namespace tavrin {
namespace {

struct DateCase {
  CalendarDate date;
  std::string pattern;
  std::string text;
};

class DateFormat : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateFormat, WritesThePattern) {
  EXPECT_EQ(format_date(GetParam().date, GetParam().pattern), GetParam().text);
}

constexpr CalendarDate kTuesday{2024, 3, 5};

INSTANTIATE_TEST_SUITE_P(
    Cases, DateFormat,
    ::testing::Values(DateCase{kTuesday, "DD-MM-YYYY", "05-03-2024"},
                      DateCase{kTuesday, "dd-mm-yyyy", "05-03-2024"},
                      DateCase{kTuesday, "d/m/yy", "5/3/24"},
                      DateCase{kTuesday, "ddd dddd", "Tue Tuesday"},
                      DateCase{kTuesday, "mmm mmmm", "Mar March"},
                      DateCase{kTuesday, "w", "3"},                   // Sunday is 1
                      DateCase{kTuesday, "y q", "65 1"},              // day 65 of a leap year
                      DateCase{kTuesday, "hh:nn:ss h", "00:00:00 0"},
                      DateCase{kTuesday, "Day", "5a65"},  // every pattern letter counts
                      DateCase{kTuesday, "@ yyyymmdd!", "@ 20240305!"},
                      // 1 January 2023 was a Sunday: week 1 runs to the 7th.
                      DateCase{{2023, 1, 7}, "ww", "1"}, DateCase{{2023, 1, 8}, "ww", "2"},
                      // 1 January 2022 was a Saturday: the 2nd already starts week 2.
                      DateCase{{2022, 1, 1}, "ww", "1"}, DateCase{{2022, 1, 2}, "ww", "2"},
                      DateCase{{2021, 12, 31}, "ww q y", "53 4 365"}));

// Under a UTF-8 locale the names still arrive as code-page text.
TEST(DateFormatNames, AreCodePageTextUnderAUtf8Locale) {
  const std::string previous = std::setlocale(LC_TIME, nullptr);
  ASSERT_NE(std::setlocale(LC_TIME, "C.UTF-8"), nullptr);
  const std::string names = format_date({2024, 2, 5}, "dddd ddd mmmm mmm");
  std::setlocale(LC_TIME, previous.c_str());
  EXPECT_EQ(names, "Monday Mon February Feb");
}

}  // namespace
}  // namespace tavrin
