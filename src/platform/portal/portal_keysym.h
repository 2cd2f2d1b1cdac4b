#pragma once

#include <cstdint>

#include "platform/desktop.h"

namespace tavrin {

// The key symbol a key event stands for, as a keysym-driven keyboard receives
// it: a character by what it is, any other key by its name (Return, Shift_L,
// F1, KP_5); a letter key types its lower-case letter, the Shift that comes
// with it is a key event of its own. 0 where the event names no key.
std::uint32_t keysym_of(const KeyEvent& event);

}  // namespace tavrin
