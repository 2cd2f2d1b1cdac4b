#pragma once

#include <X11/Xlib.h>

#include <array>
#include <set>

namespace tavrin {

// The X server repeats a key that stays down, and XTest keys are no
// exception: a key held over a character delay or a pause would arrive many
// times. Switching a key's repeat off is announced to every client, and some
// toolkits (Qt 5) forget the modifiers held at that moment; so it is done only
// for a line whose keys may stay down longer than the server's repeat delay,
// once before its first key goes down, for the keys of that line, in one
// request. The user's setting for them comes back after the line; the user's
// other keys keep repeating.
class X11AutoRepeat {
 public:
  explicit X11AutoRepeat(Display* display) : display_(display) {}

  // Before the line's first key: `longest_hold` is the longest time in
  // seconds a key of the line may stay down.
  void begin_line(const std::set<KeyCode>& keycodes, double longest_hold);
  // Every suppressed key as the user had it.
  void restore();

 private:
  Display* display_;
  std::array<unsigned char, 32> user_setting_{};  // one bit a keycode
  std::set<KeyCode> suppressed_;
};

}  // namespace tavrin
