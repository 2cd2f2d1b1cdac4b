#include "desktop/keyboard_section.h"

#include "core/notation.h"

namespace tavrin {

constexpr double kMaxCharDelaySeconds = 3;

std::string char_delay_on_leave(const std::string& value) {
  return read_number(value) > kMaxCharDelaySeconds ? "3" : value;
}

}  // namespace tavrin
