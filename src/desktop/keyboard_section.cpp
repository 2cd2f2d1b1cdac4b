#include "desktop/keyboard_section.h"

#include "core/notation.h"

namespace tavrin {

constexpr double kMaxCharDelaySeconds = 3;

void set_upper(KeyboardSettings& settings, bool upper) {
  settings.upper = upper;
  if (upper) settings.api_kb = false;
  settings.api_kb_enabled = !upper;
}

std::string char_delay_on_leave(const std::string& value) {
  return read_number(value) > kMaxCharDelaySeconds ? "3" : value;
}

}  // namespace tavrin
