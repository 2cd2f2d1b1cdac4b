#pragma once

#include <string>

namespace tavrin {

// The text keyboard capture reports for a virtual-key code ("{ENTER}", "A",
// "5" for the keypad's 5 as for the top row's).
std::string capture_key_name(int virtual_key);

// Mouse buttons, Shift, Ctrl, Alt and the lock keys, which capture never
// reports by themselves.
bool capture_ignores(int virtual_key);

}  // namespace tavrin
