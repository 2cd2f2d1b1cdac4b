#pragma once

#include <string_view>

#include "desktop/key_action.h"

namespace tavrin {

// A repeat count above this is taken as this, so one brace group cannot hold
// the program for hours.
inline constexpr int kMaxSendKeysRepeat = 10000;

// Parses the published SendKeys notation: "+" Shift, "^" Ctrl, "%" Alt and
// "~" Enter; parentheses hold a modifier over several keys; braces name keys
// ("{ENTER}", "{F5}", key names in any letter case), repeat them ("{LEFT 42}")
// or quote the special characters ("{+}", "{{}"). A brace group that names no
// key, or a brace left open, is typed as its characters.
KeyActions parse_send_keys(std::string_view text);

}  // namespace tavrin
