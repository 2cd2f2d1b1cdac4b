#pragma once

#include <optional>
#include <string>
#include <string_view>

// Lines are 8-bit text in the Windows-1252 code page; these convert single
// characters at the edges where Unicode is needed (views, clipboard, key symbols).
namespace tavrin {

char32_t cp1252_to_unicode(unsigned char code);
// The code page character for a Unicode character, if it has one.
std::optional<unsigned char> unicode_to_cp1252(char32_t character);

std::string cp1252_to_utf8(const std::string& text);

// UTF-8 text in the code page: each character the code page lacks and each malformed byte
// becomes "?", and is counted.
struct CodePageText {
  std::string text;
  size_t replaced = 0;
};
CodePageText utf8_to_code_page(std::string_view text);
// The same, without the count.
std::string utf8_to_cp1252(const std::string& text);
// The UTF-8 text in the code page, or nothing when it is not valid UTF-8 or
// holds a character the code page lacks.
std::optional<std::string> utf8_to_cp1252_exactly(const std::string& text);

}  // namespace tavrin
