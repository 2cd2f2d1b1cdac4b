#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window_activation.h"

namespace tavrin {

enum class KeyDirection { Down, Up };

// Keys that mean the same on every keyboard layout. Modifiers are keys too:
// a key event of Shift, Ctrl or Alt going down holds it over the keys that
// follow until it comes up.
enum class NamedKey : std::uint8_t {
  NoKey,
  Backspace,
  Tab,
  Enter,
  Escape,
  Space,
  Shift,
  Ctrl,
  Alt,
  CapsLock,
  NumLock,
  ScrollLock,
  PageUp,
  PageDown,
  End,
  Home,
  Left,
  Up,
  Right,
  Down,
  PrintScreen,
  Insert,
  Delete,
  Break,
  Help,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  F13,
  F14,
  F15,
  F16,
  F17,
  F18,
  F19,
  F20,
  F21,
  F22,
  F23,
  F24,
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadMultiply,
  KeypadAdd,
  KeypadSubtract,
  KeypadDecimal,
  KeypadDivide
};

// What goes down or up: a named key, or a character (Unicode), or both.
// - A named key alone is that key.
// - A character alone is typed on whichever key and level of the desktop's
//   layout types it, with the level modifiers (Shift, AltGr) that level
//   needs and the held ones it does not want let go; a character no key
//   types is typed all the same. The letters a to z and A to Z are typed on
//   their letter keys and keep the modifiers held, so Shift held over "a"
//   gives "A" and Ctrl held over "c" gives Ctrl+C; a capital adds Shift.
// - Both: the named key where it types the character (the keypad's "+"),
//   else the character alone.
struct Key {
  NamedKey named = NamedKey::NoKey;
  char32_t character = 0;
  bool operator==(const Key&) const = default;
};

struct KeyEvent {
  Key key;
  KeyDirection direction = KeyDirection::Down;
  bool operator==(const KeyEvent&) const = default;
};

enum class LockKey { CapsLock, NumLock };

// What one line is going to type, told to the desktop before its first key.
struct LinePlan {
  std::u32string characters;   // the characters of its keys
  std::vector<NamedKey> keys;  // the named keys it presses
  double longest_hold = 0;     // the longest time in seconds one of its keys may stay down
};

// The keyboard and the top-level windows of the desktop Tavrin types into.
// Keyboard layouts are the desktop's business: the logic says which key or
// character is meant, the desktop finds where its layout has it.
class Desktop : public WindowActivation {
 public:
  virtual void send_key(const KeyEvent& event) = 0;
  virtual bool lock_on(LockKey key) = 0;
  // The foreground window's title in the code page; a window without a title
  // reads as "<" + its handle in decimal + ">".
  virtual std::string foreground_title() = 0;
  // Returns once every key event sent so far has been processed.
  virtual void sync() = 0;
  // Bracket the key events of one line, so that keys for what it types can be
  // made ready before its first key goes down. After end_line() the keyboard
  // behaves as the user had it. Within a line a desktop may hold key events
  // back until flush(), sync() or end_line(), to send them in one go.
  virtual void begin_line(const LinePlan& plan) { (void)plan; }
  // begin_line(), unless the foreground window is titled `guarded_title`: then
  // false, and nothing begun. A desktop may read the title together with what
  // its begin_line() reads.
  virtual bool begin_line_unless_titled(const LinePlan& plan, const std::string& guarded_title) {
    if (foreground_title() == guarded_title) return false;
    begin_line(plan);
    return true;
  }
  virtual void end_line() {}
  // Sends the key events held back without waiting for them: before the line waits.
  virtual void flush() {}
};

}  // namespace tavrin
