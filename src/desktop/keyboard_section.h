#pragma once

#include <string>

namespace tavrin {

// The value INP_CHAR_DELAY keeps when the field loses the focus: a delay
// above 3 seconds becomes "3".
std::string char_delay_on_leave(const std::string& value);

}  // namespace tavrin
