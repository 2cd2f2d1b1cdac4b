#pragma once

#include <string>

namespace tavrin {

namespace notation_detail {
inline constexpr std::string_view kEscapeOpener = "{ASCII:";
// The code an escape stands for, or -1 when it is out of range.
int escape_code(std::string_view digits);
}  // namespace notation_detail

void replace_with_char(std::string& text, size_t pos, size_t length, char c);

template <class Text>
void expand_ascii_escapes(Text& text) {
  using notation_detail::kEscapeOpener;
  // Each pass restarts at the first character, so an escape that produces "{"
  // can join the following text into a new escape. A pass that changes
  // nothing would change nothing again, so the passes stop there.
  const size_t passes = text.size() + 1;
  for (size_t pass = 0; pass < passes; ++pass) {
    const std::string& chars = plain(text);
    const size_t open = chars.find(kEscapeOpener);
    if (open == std::string::npos) return;
    const size_t close = chars.find('}', open + 1);
    if (close == std::string::npos) return;
    const size_t digits_at = open + kEscapeOpener.size();
    const int code = notation_detail::escape_code(
        std::string_view(chars).substr(digits_at, close - digits_at));
    if (code < 0) return;
    replace_with_char(text, open, close - open + 1, static_cast<char>(code));
  }
}

}  // namespace tavrin
