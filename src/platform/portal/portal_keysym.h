#pragma once

#include <cstdint>

#include "platform/desktop.h"

namespace tavrin {

// The key symbol a key goes as to a keysym-driven keyboard: a named key by the symbol of its
// own key (Return, Shift_L, F1, KP_5), a character by what it is; a key with both by its name.
// 0 where the key names nothing.
std::uint32_t keysym_of(const Key& key);

// Whether the character is a capital the portal types as its letter's key under Shift.
bool is_capital_letter(char32_t character);

}  // namespace tavrin
