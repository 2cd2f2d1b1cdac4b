/*
 * Checks format_number against picture patterns and format_general against a general form of at
 * most fifteen significant digits. Each has a parameterized case table.
 */
#include "core/number_format.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace tavrin {
namespace {

using testing::case_name;
using testing::named_by;

struct FormatCase {
  double value;
  std::string pattern;
  std::string text;
};

class NumberFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormat, WritesThePattern) {
  EXPECT_EQ(format_number(GetParam().value, GetParam().pattern), GetParam().text);
}

// Traced: halves round away from zero (2.5 and -2.5 give 3 and -3). 1.005, which as a double sits
// just below 1.005, still gives 1.01. '#' drops zeros, so 0 with "#" is empty and 3 with "0.##"
// keeps a bare point. Extra integer digits widen the pattern, literal text stays in place, a minus
// goes before "$", and -0.001 loses its sign once rounded to zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormat,
    ::testing::Values(
        FormatCase{10, "", "10"}, FormatCase{3.5, "0.00", "3.50"}, FormatCase{3.5, "0", "4"},
        FormatCase{2.5, "0", "3"}, FormatCase{-2.5, "0", "-3"}, FormatCase{1.005, "0.00", "1.01"},
        FormatCase{0.5, "#.##", ".5"}, FormatCase{0.5, "0.##", "0.5"}, FormatCase{3, "0.##", "3."},
        FormatCase{3.456, "0.0#", "3.46"}, FormatCase{1234567.891, "#,##0.00", "1,234,567.89"},
        FormatCase{999.995, "#,##0.00", "1,000.00"}, FormatCase{12, "0000", "0012"},
        FormatCase{12345, "00", "12345"}, FormatCase{0, "#", ""}, FormatCase{0, "0", "0"},
        FormatCase{12.5, "0.00 kg", "12.50 kg"}, FormatCase{7, "$0.00", "$7.00"},
        FormatCase{-7, "$0.00", "-$7.00"}, FormatCase{-0.001, "0.00", "0.00"},
        FormatCase{5551234, "000-0000", "555-1234"}, FormatCase{3.5, ".00", "3.50"}),
    [](const auto& info) {
      // Test names join value and pattern, since values and patterns repeat across cases. The
      // index is passed along with them.
      return case_name(std::to_string(info.param.value) + " " + info.param.pattern, info.index);
    });

struct GeneralCase {
  double value;
  std::string text;
};

class GeneralForm : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralForm, WritesFifteenSignificantDigits) {
  EXPECT_EQ(format_general(GetParam().value), GetParam().text);
}

// 1e15 needs sixteen digits, so it switches to exponent form. 0.1 + 0.2 prints 0.3 because fifteen
// digits round away its binary error, and exponents are written with at least two digits
// ("1E-05").
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralForm,
    ::testing::Values(GeneralCase{0, "0"}, GeneralCase{255, "255"}, GeneralCase{2.5, "2.5"},
                      GeneralCase{-0.25, "-0.25"}, GeneralCase{0.1 + 0.2, "0.3"},
                      GeneralCase{999999999999999, "999999999999999"}, GeneralCase{1e15, "1E+15"},
                      GeneralCase{1.5e16, "1.5E+16"},
                      GeneralCase{123456789012345678.0, "1.23456789012346E+17"},
                      GeneralCase{4294967295.0, "4294967295"}, GeneralCase{0.00001, "1E-05"}),
    named_by(&GeneralCase::text));

}  // namespace
}  // namespace tavrin
