#include "base/code_page.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavrin {
namespace {

TEST(CodePage, ConvertsWindows1252BothWays) {
  EXPECT_EQ(cp1252_to_utf8("\x80 \xE9\xDF\xFC \x9F"), "\u20AC \u00E9\u00DF\u00FC \u0178");
  EXPECT_EQ(utf8_to_cp1252("\u20AC \u00E9\u00DF\u00FC \u0178"), "\x80 \xE9\xDF\xFC \x9F");
  EXPECT_EQ(utf8_to_cp1252("\u4E2D"), "?");
  EXPECT_EQ(unicode_to_cp1252(0x81), std::optional<unsigned char>(0x81));
}

TEST(CodePage, EveryCodeSurvivesARoundTrip) {
  std::string all;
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

}  // namespace
}  // namespace tavrin
