#pragma once

#include <string>

#include "desktop/keyboard_settings.h"

namespace tavrin {

// SW_UPPER belongs to the SendKeys path: setting it clears and disables
// SW_API_KB; clearing it enables SW_API_KB again without setting it.
void set_upper(KeyboardSettings& settings, bool upper);

// The value INP_CHAR_DELAY keeps when the field loses the focus: a delay
// above 3 seconds becomes "3".
std::string char_delay_on_leave(const std::string& value);

}  // namespace tavrin
