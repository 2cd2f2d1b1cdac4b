#include "app/stream_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "core/trace_log.h"

namespace tavrin {
namespace {

// Texts are checked for bytes above 127 a word at a time: one "é" at every
// place of texts shorter and longer than a word must be found.
TEST(StreamEncoding, FindsACharacterAboveAsciiAtEveryPlaceOfShortAndLongTexts) {
  const StreamEncoding utf8(true);
  TraceLog trace;
  for (size_t size = 1; size <= 20; ++size) {
    for (size_t at = 0; at < size; ++at) {
      std::string code_page(size, 'a');
      code_page[at] = '\xE9';
      std::string expected_utf8(size - 1, 'a');
      expected_utf8.insert(at, "\xC3\xA9");
      std::string out = "<";
      utf8.append_encoded(code_page, out);
      EXPECT_EQ(out, "<" + expected_utf8) << size << " " << at;
      std::string line = expected_utf8;
      utf8.decode(line, trace);
      EXPECT_EQ(line, code_page) << size << " " << at;
    }
  }
}

TEST(StreamEncoding, PassesAsciiAndEveryByteOfANonUtf8LocaleUnchanged) {
  const StreamEncoding utf8(true);
  const StreamEncoding other(false);
  TraceLog trace;
  for (const std::string text : {"", "a", "0123456789abcdefXYZ"}) {
    std::string out;
    utf8.append_encoded(text, out);
    EXPECT_EQ(out, text);
  }
  std::string out;
  other.append_encoded("\xE9t\xE9", out);
  EXPECT_EQ(out, "\xE9t\xE9");
  std::string line = "\xC3\xA9";
  other.decode(line, trace);
  EXPECT_EQ(line, "\xC3\xA9");
}

}  // namespace
}  // namespace tavrin
