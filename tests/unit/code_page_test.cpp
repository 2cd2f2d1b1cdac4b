#include "base/code_page.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tavrin
