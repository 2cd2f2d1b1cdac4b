#pragma once

#include <optional>
#include <vector>

#include "platform/desktop.h"

namespace tavrin {

// One step of a translated key sequence.
struct KeyAction {
  enum class Kind {
    Press,    // press and release `key`
    Hold,     // press `key` and keep it down until the next action that is no hold
    KeyDown,  // press `key` without releasing it
    KeyUp,    // release `key`
    Pause,    // wait `seconds`
  };
  Kind kind = Kind::Press;
  Key key;
  double seconds = 0;
  bool operator==(const KeyAction&) const = default;
};

using KeyActions = std::vector<KeyAction>;

// The action that types a character of a sequence that no token names (a
// code-page byte): a letter, a capital, a sign or any character as itself;
// the blank, Enter, Tab, Backspace and Escape as their keys; a digit as its
// keypad key, which types the digit on every layout. None for the control
// characters without a key, which type nothing.
std::optional<KeyAction> plain_character_action(unsigned char code);

}  // namespace tavrin
