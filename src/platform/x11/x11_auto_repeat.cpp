#include "platform/x11/x11_auto_repeat.h"

#include <X11/XKBlib.h>

#include <algorithm>
#include <memory>

namespace tavrin {
namespace {

// The time an XTest key event takes to reach the server, allowed on top of
// the line's own waits.
constexpr double kEventLatency = 0.05;

using KeyboardHandle = std::unique_ptr<XkbDescRec, decltype([](XkbDescPtr xkb) {
                                         XkbFreeKeyboard(xkb, XkbAllComponentsMask, True);
                                       })>;

// The per-key repeat bits go to the server in one XKB request, which clients
// see as a change of controls, not of the keymap.
KeyboardHandle read_controls(Display* display) {
  KeyboardHandle xkb(XkbAllocKeyboard());
  if (!xkb) return nullptr;
  if (XkbGetControls(display, XkbPerKeyRepeatMask | XkbRepeatKeysMask | XkbControlsEnabledMask,
                     xkb.get()) != Success) {
    return nullptr;
  }
  return xkb;
}

bool bit(const unsigned char* bits, KeyCode keycode) {
  return (bits[keycode / 8] >> (keycode % 8)) & 1;
}

void set_bit(unsigned char* bits, KeyCode keycode, bool on) {
  const auto mask = static_cast<unsigned char>(1u << (keycode % 8));
  bits[keycode / 8] = on ? (bits[keycode / 8] | mask) : (bits[keycode / 8] & ~mask);
}

}  // namespace

void X11AutoRepeat::begin_line(const std::set<KeyCode>& keycodes, double longest_hold) {
  restore();
  if (keycodes.empty() || longest_hold <= 0) return;
  const KeyboardHandle xkb = read_controls(display_);
  if (!xkb || !(xkb->ctrls->enabled_ctrls & XkbRepeatKeysMask)) return;
  if (longest_hold + kEventLatency < xkb->ctrls->repeat_delay / 1000.0) return;
  unsigned char* bits = xkb->ctrls->per_key_repeat;
  std::copy(bits, bits + user_setting_.size(), user_setting_.begin());
  for (const KeyCode keycode : keycodes) {
    if (!bit(bits, keycode)) continue;
    set_bit(bits, keycode, false);
    suppressed_.insert(keycode);
  }
  if (suppressed_.empty()) return;
  XkbSetControls(display_, XkbPerKeyRepeatMask, xkb.get());
  XFlush(display_);
}

void X11AutoRepeat::restore() {
  if (suppressed_.empty()) return;
  if (const KeyboardHandle xkb = read_controls(display_)) {
    for (const KeyCode keycode : suppressed_) {
      set_bit(xkb->ctrls->per_key_repeat, keycode, bit(user_setting_.data(), keycode));
    }
    XkbSetControls(display_, XkbPerKeyRepeatMask, xkb.get());
  }
  suppressed_.clear();
  XFlush(display_);
}

}  // namespace tavrin
