/*
 * Converts between Windows-1252 bytes and Unicode, both one character at a time and as whole
 * strings to and from UTF-8. A byte maps to the same number, except in 0x80 to 0x9F, where it goes
 * through kHighControls, and unicode_to_cp1252 inverts that map with the same table.
 * utf8_to_code_page decodes UTF-8 by hand and feeds every character to unicode_to_cp1252, and the
 * two utf8_to_cp1252 functions return its text or check its count.
 */
#include "base/code_page.h"

#include <array>

namespace tavrin {

namespace {

// 0x80 to 0x9F; 0 where the code page leaves the code undefined (kept as the
// C1 control character of the same value).
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Picks one to four bytes by the value's range; for example 0xE9 is below 0x800 and gives 0xC3
// (0xC0 | 3) then 0xA9 (0x80 | 0x29).
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t cp1252_to_unicode(unsigned char code) {
  if (code >= 0x80 && code <= 0x9F && kHighControls[code - 0x80] != 0) {
    return kHighControls[code - 0x80];
  }
  return code;
}

std::optional<unsigned char> unicode_to_cp1252(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<unsigned char>(character);
  }
  for (size_t i = 0; i < kHighControls.size(); ++i) {
    // A zero entry stands for its own C1 value, so U+0081 comes back as 0x81 and the round trip
    // with cp1252_to_unicode holds; U+0080 matches nothing here, because entry 0 is not zero, and
    // gives nullopt.
    const char32_t mapped = kHighControls[i] != 0 ? kHighControls[i] : 0x80 + i;
    if (mapped == character) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::string cp1252_to_utf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) append_utf8(out, cp1252_to_unicode(static_cast<unsigned char>(c)));
  return out;
}

CodePageText utf8_to_code_page(std::string_view text) {
  CodePageText result;
  result.text.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      result.text += static_cast<char>(lead);
      ++i;
      continue;
    }
    // The lead byte's top bits give the length: 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4, and a
    // stray continuation byte or 0xF8 and up is 0. Masking with 0x7F >> length keeps the payload,
    // so 0xC3 0xA9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    const size_t length = lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 0;
    char32_t c = lead & (0x7F >> length);
    size_t taken = 1;
    while (length != 0 && taken < length && i + taken < text.size() &&
           static_cast<unsigned char>(text[i + taken]) >> 6 == 0x2) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
      ++taken;
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool whole = length != 0 && taken == length && c >= kSmallest[length] && c <= 0x10FFFF &&
                       (c < 0xD800 || c > 0xDFFF);
    const std::optional<unsigned char> code = whole ? unicode_to_cp1252(c) : std::nullopt;
    // A cut-short 0xE2 0x82 before 'A' gives two '?', because the continuation byte left behind is
    // then read as a malformed lead of its own.
    result.text += static_cast<char>(code.value_or('?'));
    if (!code) ++result.replaced;
    // A malformed sequence costs its lead byte only, so the next character is read whole.
    i += whole ? length : 1;
  }
  return result;
}

std::string utf8_to_cp1252(const std::string& text) { return utf8_to_code_page(text).text; }

std::optional<std::string> utf8_to_cp1252_exactly(const std::string& text) {
  CodePageText result = utf8_to_code_page(text);
  if (result.replaced != 0) return std::nullopt;
  return std::move(result.text);
}

}  // namespace tavrin
