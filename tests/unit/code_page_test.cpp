/*
 * Tests conversion between UTF-8 and the Windows-1252 code page. It covers both directions on
 * sample text and a round trip of all 256 byte values. It also checks the exact conversion, which
 * gives nothing when a character has no code or the input is not valid UTF-8. Last comes the lossy
 * conversion, which puts a "?" in place of each unconvertible character or malformed byte and
 * counts the replacements.
 */
#include "base/code_page.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavrin {
namespace {

TEST(CodePage, ConvertsWindows1252BothWays) {
  EXPECT_EQ(cp1252_to_utf8("\x80 \xE9\xDF\xFC \x9F"), "\u20AC \u00E9\u00DF\u00FC \u0178");
  EXPECT_EQ(utf8_to_cp1252("\u20AC \u00E9\u00DF\u00FC \u0178"), "\x80 \xE9\xDF\xFC \x9F");
  // A character outside the code page becomes a single "?".
  EXPECT_EQ(utf8_to_cp1252("\u4E2D"), "?");
  // 0x81 has no character in Windows-1252 yet maps to the byte 0x81; this is what lets every byte
  // survive the round trip below.
  EXPECT_EQ(unicode_to_cp1252(0x81), std::optional<unsigned char>(0x81));
}

TEST(CodePage, EveryCodeSurvivesARoundTrip) {
  std::string all;
  // Each byte value from 0 to 255 appears once.
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(all)), all);
}

struct ExactCase {
  std::string name;
  std::string utf8;
  std::optional<std::string> cp1252;
};

class ExactConversion : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactConversion, GivesTheCodePageTextOrNothing) {
  // An expected nullopt means the exact conversion refuses the whole text rather than replacing
  // part of it.
  EXPECT_EQ(utf8_to_cp1252_exactly(GetParam().utf8), GetParam().cp1252);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ExactConversion,
    ::testing::Values(ExactCase{"Ascii", "March", "March"},
                      ExactCase{"French", "f\xC3\xA9vrier", "f\xE9vrier"},
                      ExactCase{"German", "M\xC3\xA4rz", "M\xE4rz"},
                      ExactCase{"EuroSign", "\xE2\x82\xAC", "\x80"},
                      ExactCase{"RussianHasNoCodes", "\xD0\xBC\xD0\xB0\xD1\x80\xD1\x82",
                                std::nullopt},
                      ExactCase{"LatinOneBytesAreNotUtf8", "f\xE9vrier", std::nullopt},
                      ExactCase{"CutSequence", "f\xC3", std::nullopt}, ExactCase{"Empty", "", ""}),
    [](const auto& info) { return info.param.name; });

struct LossyCase {
  std::string name;
  std::string utf8;
  std::string cp1252;
  size_t replaced;
};

class LossyConversion : public ::testing::TestWithParam<LossyCase> {};

TEST_P(LossyConversion, ReplacesWhatTheCodePageCannotHoldAndCountsIt) {
  // The replaced count matches the number of "?" put in. An emoji, being one character outside the
  // code page, gives one "?", while three malformed bytes of a surrogate give three.
  const CodePageText result = utf8_to_code_page(GetParam().utf8);
  EXPECT_EQ(result.text, GetParam().cp1252);
  EXPECT_EQ(result.replaced, GetParam().replaced);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LossyConversion,
    ::testing::Values(LossyCase{"Exact", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80", 0},
                      LossyCase{"CharacterWithoutCode",
                                "a\xCE\xA9"
                                "b",
                                "a?b", 1},
                      LossyCase{"Emoji", "\xF0\x9F\x98\x80!", "?!", 1},
                      // Each malformed byte is one "?" and the next character is read whole.
                      LossyCase{"LoneContinuation",
                                "a\x80"
                                "b",
                                "a?b", 1},
                      LossyCase{"CutBeforeAscii", "\xE2\x82x", "??x", 2},
                      LossyCase{"Overlong", "\xC0\xAF", "??", 2},
                      LossyCase{"Surrogate", "\xED\xA0\x80", "???", 3},
                      LossyCase{"BeyondUnicode", "\xF4\x90\x80\x80", "????", 4},
                      LossyCase{"LatinOneByte", "f\xE9vrier", "f?vrier", 1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tavrin
