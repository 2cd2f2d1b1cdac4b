#include "channels/serial/serial_working_values.h"

#include <cmath>

#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

bool whole_part_is_999(double value) { return std::floor(value) == 999; }

}  // namespace

double SerialWorkingValues::timeout() const { return read_number(pause_text); }

bool SerialWorkingValues::timeout_mode() const {
  const double v = timeout();
  return !whole_part_is_999(v) && v > 0;
}

bool SerialWorkingValues::repeat_mode() const { return whole_part_is_999(timeout()); }

double SerialWorkingValues::repeat_window() const {
  const std::string part = field_of(pause_text, ".", 2);
  const double value = read_number(part);
  if (value <= 0) return 0;
  // "999.03" means 0.3 s: a leading zero shifts the figure one place.
  return part.front() == '0' ? value / 10 : value;
}

bool SerialWorkingValues::has_etx() const { return !trim_blanks(end_of_text).empty(); }

std::optional<char> SerialWorkingValues::etx() const {
  const double code = round_half_even(read_number(trim_blanks(end_of_text)));
  if (code < 0 || code > 255) return std::nullopt;
  return static_cast<char>(static_cast<unsigned char>(code));
}

}  // namespace tavrin
