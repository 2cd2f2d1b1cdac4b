/*
 * Converts between UTF-8 and code-page text for the standard streams only when the locale is
 * UTF-8. Text that is pure ASCII is left as it is, and this is checked eight bytes at a time.
 */
#include "app/stream_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/code_page.h"

namespace tavrin {

namespace {

// Eight bytes at a time: every line of --filter is looked at twice.
bool is_ascii(std::string_view text) {
  // Any byte of 0x80 or above sets one of these bits.
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  const auto high = [&text](size_t at) {
    uint64_t word;
    // memcpy reads a word at any offset, whatever its alignment.
    std::memcpy(&word, text.data() + at, sizeof word);
    return (word & kHighBits) != 0;
  };
  // Under eight bytes no whole word fits, so each byte is checked alone.
  if (text.size() < sizeof(uint64_t)) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  }
  // The loop covers whole words, and a final overlapping word covers the tail. For example, 11
  // bytes are checked as words at 0 and 3.
  for (size_t at = 0; at + sizeof(uint64_t) <= text.size(); at += sizeof(uint64_t)) {
    if (high(at)) return false;
  }
  // The last eight bytes, overlapping the words already seen.
  return !high(text.size() - sizeof(uint64_t));
}

}  // namespace

void StreamEncoding::decode(std::string& line, TraceLog& trace) const {
  if (!utf8_ || is_ascii(line)) return;
  CodePageText decoded = utf8_to_code_page(line);
  // Only a nonzero count is traced, and the trace gives the count, never the line.
  if (decoded.replaced != 0) {
    trace.write(std::to_string(decoded.replaced) +
                    " character(s) of standard input that the code page lacks became ?",
                "STDIN:");
  }
  line = std::move(decoded.text);
}

void StreamEncoding::encode(std::string& text) const {
  if (utf8_ && !is_ascii(text)) text = cp1252_to_utf8(text);
}

void StreamEncoding::append_encoded(std::string_view text, std::string& out) const {
  if (utf8_ && !is_ascii(text)) {
    out += cp1252_to_utf8(std::string(text));
  } else {
    out += text;
  }
}

}  // namespace tavrin
