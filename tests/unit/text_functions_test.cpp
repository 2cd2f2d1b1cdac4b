/*
 * Checks the functions a line may carry in braces: string slicing, arithmetic, base and byte
 * conversions and two identifier decoders. When process runs the line, each function is replaced
 * by its value where it stands. Cases sit in parameterised suites, named by named_by after their
 * input line. In HugeNumbers, a position of 1e300 gives nothing and a huge base still writes 35 as
 * "Z", while a base of -1e300 reads "11" as 3, as base 2 does.
 */
#include <gtest/gtest.h>

#include "case_name.h"
#include "line_core_fixture.h"

namespace tavrin::testing {
namespace {

struct FunctionCase {
  std::string line;
  std::string result;
};

class TextFunctions : public LineCoreTest, public ::testing::WithParamInterface<FunctionCase> {};

// The whole line is processed, so text around a function stays where it is.
TEST_P(TextFunctions, ComputeTheirValueInPlace) {
  EXPECT_EQ(process(GetParam().line), GetParam().result);
}

// Positions count from 1, so STRING_MID[ABCDEF,2,3] takes characters 2 to 4, "BCD". A length of 0
// or less takes the rest, a start past the end gives nothing, and start 0 acts as 1. STRING_RIGHT
// gives all of the text for a count that is too large and nothing for 0 or less. STRING_RWPAR
// splits at the character whose code is its second argument, as {ASCII:9} with 9 shows, and gives
// the field its third argument numbers.
INSTANTIATE_TEST_SUITE_P(Strings, TextFunctions,
                         ::testing::Values(FunctionCase{"<{STRING_MID[ABCDEF,2,3]}>", "<BCD>"},
                                           FunctionCase{"{STRING_MID[ABCDEF,3,0]}", "CDEF"},
                                           FunctionCase{"{STRING_MID[ABCDEF,3,-2]}", "CDEF"},
                                           FunctionCase{"x{STRING_MID[ABCDEF,7,2]}", "x"},
                                           FunctionCase{"{STRING_MID[ABCDEF,0,2]}", "AB"},
                                           FunctionCase{"{STRING_RIGHT[ABCDEF,2]}", "EF"},
                                           FunctionCase{"{STRING_RIGHT[ABCDEF,9]}", "ABCDEF"},
                                           FunctionCase{"x{STRING_RIGHT[ABCDEF,0]}", "x"},
                                           FunctionCase{"x{STRING_RIGHT[ABCDEF,-1]}", "x"},
                                           FunctionCase{"{STRING_RWPAR[a;b;c,59,2]}", "b"},
                                           FunctionCase{"x{STRING_RWPAR[a;b;c,59,5]}", "x"},
                                           FunctionCase{"{STRING_RWPAR[a{ASCII:9}b,9,2]}", "b"}),
                         named_by(&FunctionCase::line));

// Numbers far beyond any text length follow the rules for "beyond the end".
INSTANTIATE_TEST_SUITE_P(HugeNumbers, TextFunctions,
                         ::testing::Values(FunctionCase{"x{STRING_RWPAR[a;b,59,1e300]}", "x"},
                                           FunctionCase{"x{STRING_RWPAR[a;b,1e300,1]}", "x"},
                                           FunctionCase{"{STRING_RWPAR[a;b,59,-1e300]}", "a"},
                                           FunctionCase{"x{STRING_MID[abc,1e300,1]}", "x"},
                                           FunctionCase{"{STRING_MID[abc,-1e300,1e300]}", "abc"},
                                           FunctionCase{"{STRING_MID[abc,2,-1e300]}", "bc"},
                                           FunctionCase{"{STRING_RIGHT[abc,1e300]}", "abc"},
                                           FunctionCase{"x{STRING_RIGHT[abc,-1e300]}", "x"},
                                           FunctionCase{"{CNV_TOBASE[35,1e300]}", "Z"},
                                           FunctionCase{"{CNV_TOBASE[1e20,16]}",
                                                        "56BC75E2D63100000"},
                                           FunctionCase{"{CNV_FROMBASE[11,-1e300]}", "3"},
                                           FunctionCase{"{CNV_BYTE[1e300,AB]}", "4241"}));

// MULTIPLY reads an empty operand as 0, while ADD with an empty operand gives nothing. A third
// argument to ADD is a format: 1.5 + 2 under "0.00" is "3.50", and "0000" pads 2 to "0002". In
// "12.5 kg" the " kg" is ignored, so 12.75 under "0.0" is "12.8". SUB keeps a negative sign: 1 -
// -2.25 = 3.25.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, TextFunctions,
    ::testing::Values(FunctionCase{"{MULTIPLY[2.5,4]}", "10"}, FunctionCase{"{MULTIPLY[,4]}", "0"},
                      FunctionCase{"{MULTIPLY[-2,3]}", "-6"},
                      FunctionCase{"{ADD[1.5,2,0.00]}", "3.50"},
                      FunctionCase{"{SUM[1.5,2,0.00]}", "3.50"}, FunctionCase{"x{ADD[,4]}", "x"},
                      FunctionCase{"x{ADD[4,]}", "x"},
                      FunctionCase{"{ADD[-5,1]}", "6"},  // operand a loses its sign
                      FunctionCase{"{SUB[10,3]}", "7"}, FunctionCase{"{SUB[1,-2.25]}", "3.25"},
                      FunctionCase{"{ADD[12.5 kg,0.25,0.0]}", "12.8"},
                      FunctionCase{"{ADD[1,1,0000]}", "0002"}),
    named_by(&FunctionCase::line));

// Base 1 acts as base 2: 5 becomes "101" and "1111" reads as 15. Lowercase digits are not read, so
// "ff" gives 0. The value 10^15 prints as "1E+15", while one less prints in full. The nested
// function runs first and gives "1A", which is then read as 26. CNV_BYTE gives each character's
// hex, in order for 0 and reversed for 1, and a further separator counts as text.
INSTANTIATE_TEST_SUITE_P(
    Conversions, TextFunctions,
    ::testing::Values(
        FunctionCase{"{CNV_TOBASE[255,16]}", "FF"}, FunctionCase{"{CNV_TOBASE[5,1]}", "101"},
        FunctionCase{"{CNV_FROMBASE[FF,16]}", "255"}, FunctionCase{"{CNV_FROMBASE[ff,16]}", "0"},
        FunctionCase{"{CNV_FROMBASE[1111,1]}", "15"},
        FunctionCase{"{CNV_FROMBASE[38D7EA4C68000,16]}", "1E+15"},
        FunctionCase{"{CNV_FROMBASE[38D7EA4C67FFF,16]}", "999999999999999"},
        FunctionCase{"{CNV_FROMBASE[{STRING_RIGHT[0x1A,2]},16]}", "26"},
        FunctionCase{"{CNV_BYTE[0,AB]}", "4142"}, FunctionCase{"{CNV_BYTE[1,AB]}", "4241"},
        FunctionCase{"{CNV_BYTE[0,{ASCII:10}]}", "0A"}, FunctionCase{"{CNV_BYTE[0,A,B]}", "412C42"},
        // 0x0F1234A: facility 30 (bits 1-8 after the first), card 9321 (bits 9-24).
        FunctionCase{"{CNV_AWID[0F1234A,0]}", "09321"},
        FunctionCase{"{CNV_AWID[0f1234a,1]}", "03009321"},
        FunctionCase{"{CNV_AWID[,1]}", "00000000"}),
    named_by(&FunctionCase::line));

// Characters 13 to 16 form a number whose first byte counts least: code 1 at 13 gives 1, and code
// 1 at 14 gives 256. The "xx" after character 16 is ignored.
TEST_F(LineCoreTest, BioscryptReadsCharactersThirteenToSixteenLeastSignificantFirst) {
  EXPECT_EQ(process("{CNV_BIOSCRYPT[123456789012{ASCII:1}{ASCII:0}{ASCII:0}{ASCII:0}]}"), "1");
  EXPECT_EQ(process("#{CNV_BIOSCRYPT[123456789012{ASCII:0}{ASCII:1}{ASCII:0}{ASCII:0}xx]}"),
            "#256");
  // A zero identifier empties the whole line: nothing is output.
  EXPECT_EQ(process("before {CNV_BIOSCRYPT[123456789012]} after"), "");
  // Only the two non-empty lines appear among the typed output.
  EXPECT_EQ(typed(), (std::vector<std::string>{"1", "#256"}));
}

TEST_F(LineCoreTest, FunctionsTraceTheTextWithTheCommandStillInIt) {
  process("a{STRING_RIGHT[xyz,1]}b");
  const std::vector<std::string> trace = take_trace();
  ASSERT_GE(trace.size(), 2u);
  // trace[1] holds the line before the function is evaluated.
  EXPECT_EQ(trace[1], "CMD:a{STRING_RIGHT[xyz,1]}b");
}

TEST_F(LineCoreTest, FunctionsUseTheParameterSeparator) {
  core.settings.separator = ";";
  // With ";" as the separator, commas are plain text, so characters 2 to 4 of "A,B,C" are ",B,".
  EXPECT_EQ(process("{STRING_MID[A,B,C;2;3]}"), ",B,");
  // Multiply writes every grouping comma as a point; add keeps it.
  EXPECT_EQ(process("{MULTIPLY[1234.5;1;#,##0.00]}"), "1.234.50");
  EXPECT_EQ(process("{ADD[1234.5;1;#,##0.00]}"), "1,235.50");
}

}  // namespace
}  // namespace tavrin::testing
