#pragma once

#include <X11/Xlib.h>

#include <array>
#include <set>

namespace tavrin {

// The X server repeats a key that stays down, and XTest keys are no
// exception: a key held over a character delay or a pause would arrive many
// times. So each key Tavrin presses has its auto-repeat switched off while a
// line is typed, and the user's setting for it comes back afterwards. Only
// those keys are touched; the user's other keys keep repeating.
class X11AutoRepeat {
 public:
  explicit X11AutoRepeat(Display* display) : display_(display) {}

  // Before `keycode` goes down.
  void suppress(KeyCode keycode);
  // Every suppressed key as the user had it.
  void restore();

 private:
  Display* display_;
  bool read_ = false;
  std::array<char, 32> user_setting_{};  // one bit a keycode, as the server reports it
  std::set<KeyCode> suppressed_;
};

}  // namespace tavrin
