#include "channels/network/framing_mode.h"

#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

// Reads the INP_TCP_ETX text into a FramingMode: a character code, a T interval, or nothing.
FramingMode read_framing_mode(const std::string& end_of_text) {
  const std::string x = trim_blanks(end_of_text);
  FramingMode mode;
  if (x.empty()) return mode;
  // Without a T the whole text is a code: "13" gives 13, while "300" or "-1" give -1, which never
  // matches.
  if (x.find('T') == std::string::npos) {
    const double code = round_half_even(read_number(x));
    mode.end_of_text = (code >= 0 && code <= 255) ? static_cast<int>(code) : -1;
    return mode;
  }
  // Skips only the first character; an interval of 0 or less, or of 1e9 or more, leaves
  // interval_ms at 0.
  const double interval = read_number(std::string_view(x).substr(1));
  if (interval > 0 && interval < 1e9) mode.interval_ms = static_cast<int>(interval);
  return mode;
}

}  // namespace tavrin
