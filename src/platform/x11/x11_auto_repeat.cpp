#include "platform/x11/x11_auto_repeat.h"

#include <algorithm>

namespace tavrin {
namespace {

void set_auto_repeat(Display* display, KeyCode keycode, int mode) {
  XKeyboardControl control{};
  control.key = keycode;
  control.auto_repeat_mode = mode;
  XChangeKeyboardControl(display, KBKey | KBAutoRepeatMode, &control);
}

}  // namespace

void X11AutoRepeat::suppress(KeyCode keycode) {
  if (suppressed_.contains(keycode)) return;
  if (!read_) {
    // Read once a line: the user may change the setting between lines.
    XKeyboardState state{};
    XGetKeyboardControl(display_, &state);
    std::copy(std::begin(state.auto_repeats), std::end(state.auto_repeats), user_setting_.begin());
    read_ = true;
  }
  const bool repeats = (user_setting_[keycode / 8] >> (keycode % 8)) & 1;
  if (!repeats) return;
  set_auto_repeat(display_, keycode, AutoRepeatModeOff);
  suppressed_.insert(keycode);
}

void X11AutoRepeat::restore() {
  for (const KeyCode keycode : suppressed_) set_auto_repeat(display_, keycode, AutoRepeatModeOn);
  suppressed_.clear();
  read_ = false;
  XFlush(display_);
}

}  // namespace tavrin
