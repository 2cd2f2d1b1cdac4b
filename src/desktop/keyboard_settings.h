#pragma once

#include <string>

namespace tavrin {

// SW_KB_TYPE: (0) QWERTY, (1) AZERTY, neither QWERTZ. Kept and shown as chosen; the
// desktop types every key and character by its own keymap, whatever this says.
enum class KeyboardLayout { Qwerty, Azerty, Qwertz };

// The keyboard section's settings, read at each use so that a change takes
// effect with the next key event.
struct KeyboardSettings {
  bool api_kb = true;                              // SW_API_KB: user32 path
  bool upper = false;                              // SW_UPPER: SendKeys path in capitals
  KeyboardLayout layout = KeyboardLayout::Qwerty;  // SW_KB_TYPE
  std::string char_delay = "0";                    // INP_CHAR_DELAY, seconds
};

}  // namespace tavrin
