/*
 * Reads the working timeout and end-of-text texts once, when they are set, into the numbers and
 * flags the receiver asks for at every arrival and poll.
 */
#include "channels/serial/serial_working_values.h"

#include <cmath>

#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

// "999.03" means 0.3 s: a leading zero shifts the figure one place.
double repeat_window_of(const std::string& pause_text) {
  const std::string part = field_of(pause_text, ".", 2);
  const double value = read_number(part);
  if (value <= 0) return 0;
  // "999.5" gives a 5 s window, while "999.05" reads its part "05" as 5 and the leading zero makes
  // it 0.5 s.
  return part.front() == '0' ? value / 10 : value;
}

}  // namespace

void SerialWorkingValues::set_pause_text(const std::string& text) {
  timeout_ = read_number(text);
  // The floor means 999.5 and 999.03 both select repeat mode, which also rules out timeout mode.
  repeat_mode_ = std::floor(timeout_) == 999;
  repeat_window_ = repeat_window_of(text);
}

void SerialWorkingValues::set_end_of_text(const std::string& text) {
  const std::string code_text = trim_blanks(text);
  // This flag follows the text alone, so a code such as 300 leaves has_etx() true with no etx().
  has_etx_ = !code_text.empty();
  const double code = round_half_even(read_number(code_text));
  etx_.reset();
  if (code >= 0 && code <= 255) etx_ = static_cast<char>(static_cast<unsigned char>(code));
}

}  // namespace tavrin
