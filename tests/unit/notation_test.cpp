/*
 * Tests the text notation helpers: in-place expansion of {ASCII:n} escapes and its reverse,
 * search-and-replace, separator-delimited fields, clamping doubles to whole numbers, base
 * conversion, and reading numbers from text. Most suites are parameterized over a small case
 * struct and named after its text through named_by. The escape round trip checks one helper
 * against the other. The number-reading check compares every input, including 20000 random
 * decimals, with std::from_chars down to the sign bit.
 */
#include "core/notation.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"

namespace tavrin {
namespace {

using testing::named_by;

// One escape case: the text before expansion and what the whole string must become.
struct Expansion {
  std::string text;
  std::string expanded;
};

class EscapeExpansion : public ::testing::TestWithParam<Expansion> {};

// replace_ascii_escapes both returns the expanded text and rewrites its argument, so the result
// and the variable are each checked against the same expansion.
TEST_P(EscapeExpansion, ExpandsAsWritten) {
  std::string text = GetParam().text;
  EXPECT_EQ(replace_ascii_escapes(text), GetParam().expanded);
  EXPECT_EQ(text, GetParam().expanded);
}

// Traced from the cases: an empty or non-numeric code gives byte 0, spaces inside the code are
// skipped, and fractional codes round half to even (65.5 goes to 66 and 66.5 to 66, both "B"). An
// unterminated escape and a lower-case "ascii" are left as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeExpansion,
    ::testing::Values(Expansion{"{ASCII:65}{ASCII:66}", "AB"},
                      Expansion{"Hello{ASCII:13}{ASCII:10}", "Hello\r\n"},
                      Expansion{"a{ASCII:}b", std::string("a\0b", 3)},
                      Expansion{"{ASCII:x}", std::string(1, '\0')},
                      // The produced "{" joins the following text into a new escape.
                      Expansion{"{ASCII:123}ASCII:65}", "A"},
                      // An out-of-range code blocks itself and every escape after it.
                      Expansion{"{ASCII:300}{ASCII:13}", "{ASCII:300}{ASCII:13}"},
                      Expansion{"{ASCII:-1}", "{ASCII:-1}"},
                      Expansion{"{ASCII:65.5}{ASCII:66.5}", "BB"}, Expansion{"{ASCII: 6 5 }", "A"},
                      Expansion{"x{ASCII:65", "x{ASCII:65"}, Expansion{"{ascii:65}", "{ascii:65}"}),
    named_by(&Expansion::text));

// \r, \n, \t, \x01 and \x1F become escapes, while byte 0, space, '~', 127 and a byte above 127 are
// kept. Expanding the escaped text gives back the original.
TEST(AsciiEsc, WritesControlCharactersAsEscapesAndIsUndoneByRepAscii) {
  EXPECT_EQ(escape_control_codes("\r\n"), "{ASCII:13}{ASCII:10}");
  EXPECT_EQ(escape_control_codes("a\tb"), "a{ASCII:9}b");
  const std::string kept("\0 ~\x7F\xE9", 5);
  EXPECT_EQ(escape_control_codes(kept), kept);
  std::string text = escape_control_codes(
      "A\x01\x1F"
      "B");
  EXPECT_EQ(replace_ascii_escapes(text),
            "A\x01\x1F"
            "B");
}

// The search text is expanded before searching, so "{ASCII:13}" finds a carriage return, but the
// replacement is inserted as written. An empty search, or one differing only in case ("B" in
// "abc"), changes nothing.
TEST(RepSearch, ReplacesEveryOccurrenceOfTheExpandedSearchText) {
  EXPECT_EQ(replace_all("a\rb\rc", "{ASCII:13}", ","), "a,b,c");
  EXPECT_EQ(replace_all("aaa", "a", "aa"), "aaaaaa");  // inserted text is not rescanned
  EXPECT_EQ(replace_all("abc", "", "x"), "abc");
  EXPECT_EQ(replace_all("abc", "B", "x"), "abc");
  EXPECT_EQ(replace_all("abc", "b", "{ASCII:13}"), "a{ASCII:13}c");
}

// number is the field index as a double. new_value either asks for a read (kRead) or is written
// into that field, and result is then the whole rewritten text.
struct FieldCase {
  std::string text;
  std::string separator;
  double number;
  std::string new_value;
  std::string result;
};

class StrField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(StrField, ReadsAndWritesFields) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(field_of(c.text, c.separator, c.number, c.new_value), c.result);
}

// Passed as new_value to read a field instead of writing one.
const std::string kRead(kEmptyValueMarker);

// Traced: index 0 and index 1 both read the first field. 2.9 reads field 2, so the fraction is
// dropped rather than rounded up. Writing field 4 of "a,b" pads with an empty field to "a,b,,X",
// and writing field 2 of "" gives ",X". An index of 1e300 reads nothing, and NaN reads the first
// field.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrField,
    ::testing::Values(FieldCase{"1,2", ",", 3, kRead, ""}, FieldCase{"abc", ",", 0, kRead, "abc"},
                      FieldCase{"abc", ",", 1, kRead, "abc"}, FieldCase{",x", ",", 2, kRead, "x"},
                      FieldCase{"a,b,c", ",", 2.9, kRead, "b"},
                      FieldCase{"a::b::c", "::", 3, kRead, "c"},
                      FieldCase{"a,b", ",", 4, "X", "a,b,,X"},
                      FieldCase{"a,b,c", ",", 2, "X", "a,X,c"}, FieldCase{"", ",", 2, "X", ",X"},
                      FieldCase{"a b", " ", 2, kRead, "b"}, FieldCase{"a,b", ",", 1e300, kRead, ""},
                      FieldCase{"a,b", ",", std::numeric_limits<double>::quiet_NaN(), kRead, "a"}),
    named_by(&FieldCase::text));

// Halves round to even (2.5 to 2, -3.5 to -4), magnitudes clamp to plus or minus 9e18 or to the
// int range, and NaN gives 0. number_to_base is not held to that clamp: 1e300 has 193 digits in
// base 36, since 36^192 is below 1e300 and 36^193 above it.
TEST(WholeNumbers, HoldAnyDoubleWithinTheirRange) {
  EXPECT_EQ(whole_number(2.5), 2);
  EXPECT_EQ(whole_number(-3.5), -4);
  EXPECT_EQ(whole_number(1e300), 9'000'000'000'000'000'000LL);
  EXPECT_EQ(whole_number(-1e300), -9'000'000'000'000'000'000LL);
  EXPECT_EQ(whole_number(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(whole_int(1e300), std::numeric_limits<int>::max());
  EXPECT_EQ(whole_int(-1e300), std::numeric_limits<int>::min());
  EXPECT_EQ(number_to_base(1e300, 36).size(), 193u);
}

// Only upper-case digits valid in the base are read. Lower case, a digit too large for the base,
// empty text or a minus sign give 0.
TEST(NumberBase, ConvertsBothWays) {
  EXPECT_EQ(number_to_base(255, 16), "FF");
  EXPECT_EQ(number_to_base(5, 2), "101");
  EXPECT_EQ(number_to_base(0, 7), "0");
  EXPECT_EQ(number_to_base(35, 36), "Z");
  EXPECT_EQ(number_to_base(1e15, 10), "1000000000000000");
  EXPECT_EQ(number_from_base("FF", 16), 255);
  EXPECT_EQ(number_from_base("ff", 16), 0);
  EXPECT_EQ(number_from_base("102", 2), 0);
  EXPECT_EQ(number_from_base("", 10), 0);
  EXPECT_EQ(number_from_base("-1", 10), 0);
  EXPECT_EQ(number_from_base("Z", 36), 35);
}

// The sign is kept, and 2.5 is written as the whole number 2.
TEST(NumberBase, NegativeAndFractionalNumbersEnd) {
  EXPECT_EQ(number_to_base(-5, 2), "-101");
  EXPECT_EQ(number_to_base(2.5, 10), "2");
}

// Short decimals take a quicker way than long ones and exponents: every way
// gives the double nearest to the number, to the last bit and the sign.
TEST(ReadNumberValue, IsTheNearestDoubleForShortAndLongNumbersAlike) {
  // A fixed seed makes every run build the same texts, so any failure repeats.
  std::mt19937_64 random(20261213);
  // Hand-picked edges: "-0" checks the sign of zero, 9007199254740993 lies between two adjacent
  // doubles, and the last text has a leading plus and many leading zeros.
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "0.1",
                                    ".2",
                                    "999.03",
                                    "0.3",
                                    "-.7",
                                    "123456789012345",
                                    "1234567890123456",
                                    "9007199254740993",
                                    "0.000000000000001",
                                    "1.5E-3",
                                    "+00000000000000000000012.50"};
  // Each text gets a minus one time in four and 1 to 18 digits, with the point inserted before
  // digit number point. For example, digits 3 with point 0 gives ".ddd". When point equals digits,
  // no point is added, so whole numbers are covered too.
  for (int i = 0; i < 20000; ++i) {
    std::string text = random() % 4 == 0 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 18);
    const int point = static_cast<int>(random() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    double expected = 0;
    // std::from_chars does not accept a leading '+', so it is skipped for the reference value
    // while read_number gets the full text.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    std::from_chars(first, text.data() + text.size(), expected);
    const double value = read_number(text);
    EXPECT_EQ(value, expected) << text;
    // EXPECT_EQ treats -0 and 0 as equal, so the sign bit is compared on its own.
    EXPECT_EQ(std::signbit(value), std::signbit(expected)) << text;
  }
}

struct NumberCase {
  std::string text;
  double value;
};

class ReadNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, ReadsLikeEveryCommand) {
  EXPECT_DOUBLE_EQ(read_number(GetParam().text), GetParam().value);
}

// Whitespace anywhere is skipped, and reading stops at the first character that cannot continue
// the number ("kg", a second point, a comma). D marks an exponent like E, and a bare trailing "e"
// keeps 3. &H and &O prefixes read hex and octal in either case, and text with no digits gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, ReadNumber,
                         ::testing::Values(NumberCase{"12", 12}, NumberCase{" 1 2\t3\n", 123},
                                           NumberCase{"-2.5kg", -2.5}, NumberCase{"+.5", 0.5},
                                           NumberCase{"1.2.3", 1.2}, NumberCase{"1E3", 1000},
                                           NumberCase{"2D2", 200}, NumberCase{"3e", 3},
                                           NumberCase{"&HFF", 255}, NumberCase{"&h1f", 31},
                                           NumberCase{"&O17", 15}, NumberCase{"abc", 0},
                                           NumberCase{"", 0}, NumberCase{"-", 0},
                                           NumberCase{"1,5", 1}),
                         named_by(&NumberCase::text));

// Halves go to the even neighbour, so 2.5 and -2.5 both lose their half while 3.5 rises to 4.
TEST(ReadNumber, WholeNumbersRoundHalvesToEven) {
  EXPECT_EQ(read_whole_number("2.5"), 2);
  EXPECT_EQ(read_whole_number("3.5"), 4);
  EXPECT_EQ(read_whole_number("-2.5"), -2);
}

}  // namespace
}  // namespace tavrin
