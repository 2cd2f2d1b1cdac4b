#pragma once

#include <optional>
#include <string>

namespace tavrin {

// How a receive buffer is cut into texts, read from INP_TCP_ETX: a character
// code (end-of-text mode), "T" and milliseconds (a quiet period of that
// length), or empty (a quiet period of one framing tick).
struct FramingMode {
  static constexpr int kDefaultIntervalMs = 100;

  std::optional<int> end_of_text;  // code 0..255; a code out of range never matches
  int interval_ms = 0;             // > 0 with the T syntax; 0 leaves the interval as it is
  // SW_IPOD: parentheses become braces before the text is cut, so that an
  // end-of-text character written as "(" or ")" is found where the phone meant it.
  bool phone_rewrite = false;
};

FramingMode read_framing_mode(const std::string& end_of_text);

}  // namespace tavrin
