#pragma once

#include <bitset>
#include <functional>

namespace tavrin {

// The keys held down on the whole desktop, by virtual-key code (1 to 255).
// Shift, Ctrl and Alt are down under their common codes (16, 17, 18) and
// under their left or right codes (160 to 165) together.
using KeysDown = std::bitset<256>;

// Keys pressed anywhere on the desktop, seen without taking them from the
// application that has the focus.
class KeyWatch {
 public:
  virtual ~KeyWatch() = default;
  virtual KeysDown keys_down() = 0;
  // `changed` runs after each key goes down or comes up. An empty function
  // stops the watch, so nothing is listened to while capture is off.
  virtual void watch_keys(std::function<void()> changed) = 0;
};

}  // namespace tavrin
