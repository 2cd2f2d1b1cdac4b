#include "platform/x11/x11_key_watch.h"

#include <X11/extensions/XInput2.h>

namespace tavrin {
namespace {

// How long a key may be held before a press of another key checks with the
// server that it still is.
constexpr std::chrono::seconds kReleaseInDoubtAfter{1};

}  // namespace

X11KeyWatch::X11KeyWatch(Display* display, int xi_opcode)
    : display_(display), xi_opcode_(xi_opcode) {}

void X11KeyWatch::select_keys(bool on) {
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  if (on) {
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
  }
  XIEventMask mask{XIAllMasterDevices, sizeof(bits), bits};
  XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
  keycodes_down_.reset();
  if (on) {
    char keys[32] = {};
    XQueryKeymap(display_, keys);
    for (int code = 0; code < 256; ++code) {
      if (keys[code / 8] & (1 << (code % 8))) keycodes_down_.set(code);
    }
  }
  XFlush(display_);
}

bool X11KeyWatch::handle_key(XEvent& event) {
  if (event.type != GenericEvent || event.xcookie.extension != xi_opcode_) return false;
  if (!XGetEventData(display_, &event.xcookie)) return true;
  const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
  const int keycode = raw->detail;
  const bool down = event.xcookie.evtype == XI_RawKeyPress;
  XFreeEventData(display_, &event.xcookie);
  if (keycode > 0 && keycode <= 255) {
    if (down) {
      forget_keys_released_unseen();
      pressed_at_[keycode] = std::chrono::steady_clock::now();
    }
    keycodes_down_.set(keycode, down);
  }
  // A key report runs the whole line processor, which may read more events;
  // each change is told in the order it came.
  if (changed_) {
    const auto changed = changed_;  // the function may replace the watch
    changed();
  }
  return true;
}

// A key is never taken for held once the server says it is up, even when its
// release never came (a device that went away, a server that stops raw events
// during grabs). Only keys pressed a while ago are in doubt: the release of a
// key just pressed may still be on its way, and the key must count as held
// for the press that follows it (Shift+A typed faster than it is read).
void X11KeyWatch::forget_keys_released_unseen() {
  const auto doubtful = std::chrono::steady_clock::now() - kReleaseInDoubtAfter;
  bool in_doubt = false;
  for (int code = 0; code < 256 && !in_doubt; ++code) {
    in_doubt = keycodes_down_.test(code) && pressed_at_[code] < doubtful;
  }
  if (!in_doubt) return;
  char keys[32] = {};
  XQueryKeymap(display_, keys);
  for (int code = 0; code < 256; ++code) {
    const bool server_down = keys[code / 8] & (1 << (code % 8));
    if (!server_down && pressed_at_[code] < doubtful) keycodes_down_.reset(code);
  }
}

KeysDown X11KeyWatch::keys_down() {
  if (virtual_keys_stale_) {
    virtual_keys_ = virtual_keys_by_keycode(display_);
    virtual_keys_stale_ = false;
  }
  KeysDown down;
  for (int code = 0; code < 256; ++code) {
    if (!keycodes_down_.test(code)) continue;
    const VirtualKeys& keys = virtual_keys_[code];
    if (keys.code > 0 && keys.code < 256) down.set(keys.code);
    if (keys.side > 0 && keys.side < 256) down.set(keys.side);
  }
  return down;
}

void X11KeyWatch::watch_keys(std::function<void()> changed) {
  const bool on = static_cast<bool>(changed);
  changed_ = std::move(changed);
  select_keys(on);
}

}  // namespace tavrin
