#pragma once

#include <X11/Xlib.h>

#include <array>

namespace tavrin {

// The virtual-key codes of a keycode: the key's code, and for Shift, Ctrl and
// Alt also the code of their left or right key (0 when none).
struct VirtualKeys {
  int code = 0;
  int side = 0;
};

// Every keycode of the server's current keymap with the virtual keys it
// stands for: the reverse of what the key sender presses. Fixed keys (Enter,
// arrows, F-keys, the keypad, the top-row digits) by their XKB key names,
// letters and punctuation by the symbol their first level types, anything
// else by its US position.
std::array<VirtualKeys, 256> virtual_keys_by_keycode(Display* display);

}  // namespace tavrin
