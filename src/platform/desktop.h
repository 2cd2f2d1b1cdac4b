#pragma once

#include <string>
#include <vector>

#include "platform/window_activation.h"

namespace tavrin {

enum class KeyDirection { Down, Up };

// One synthesised key event: the Windows virtual-key code says which key is
// meant; the scan code travels with it. Where the key language means a
// character rather than a key ("-", "%", a digit), `character` names it: a
// desktop whose keymap types that character on another key, or on another
// level of it, types it there, so the character arrives on every keymap.
struct KeyEvent {
  int virtual_key = 0;
  int scan_code = 0;
  KeyDirection direction = KeyDirection::Down;
  char32_t character = 0;
  bool operator==(const KeyEvent&) const = default;
};

enum class LockKey { CapsLock, NumLock };

// What one line is going to type, told to the desktop before its first key.
struct LinePlan {
  // The characters it may type by what they are (type_character,
  // KeyEvent::character) and the letters it types on their keys.
  std::u32string characters;
  // The virtual keys it presses.
  std::vector<int> virtual_keys;
  // The longest time in seconds one of its keys may stay down.
  double longest_hold = 0;
};

// The keyboard and the top-level windows of the desktop Tavrin types into.
class Desktop : public WindowActivation {
 public:
  virtual void send_key(const KeyEvent& event) = 0;
  // Types a character that has no key of its own by what it is, not by a key
  // position, so it arrives as itself whatever the keyboard layout.
  virtual void type_character(char32_t character) = 0;
  virtual bool lock_on(LockKey key) = 0;
  // The foreground window's title in the code page; a window without a title
  // reads as "<" + its handle in decimal + ">".
  virtual std::string foreground_title() = 0;
  // Returns once every key event sent so far has been processed.
  virtual void sync() = 0;
  // Bracket the key events of one line, so that keys for what it types can be
  // made ready before its first key goes down. After end_line() the keyboard
  // behaves as the user had it.
  virtual void begin_line(const LinePlan& plan) { (void)plan; }
  virtual void end_line() {}
};

}  // namespace tavrin
