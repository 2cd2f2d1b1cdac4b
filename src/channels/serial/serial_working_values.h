#pragma once

#include <optional>
#include <string>

namespace tavrin {

// The working timeout and end-of-text texts of the serial channel and what
// they select. The values are derived on every use, so "{SERIAL_TIMEOUT["
// takes effect on the next poll.
struct SerialWorkingValues {
  std::string pause_text = ".1";  // until the first apply
  std::string end_of_text;        // empty: no end-of-text character

  // The numeric value v of the working timeout.
  double timeout() const;
  // Lines are framed by time: v > 0 and its whole part is not 999.
  bool timeout_mode() const;
  // Repeated lines are suppressed: the whole part of v is 999.
  bool repeat_mode() const;
  // Seconds within which a repeated line stays suppressed; 0 for plain "999".
  double repeat_window() const;
  bool has_etx() const;
  // The end-of-text character; none when the code lies outside 0..255.
  std::optional<char> etx() const;
};

}  // namespace tavrin
