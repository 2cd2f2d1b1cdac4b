#pragma once

#include <X11/Xlib.h>

#include <array>
#include <bitset>
#include <chrono>
#include <functional>

#include "platform/key_watch.h"
#include "platform/x11/x11_virtual_keys.h"

namespace tavrin {

// The keys pressed anywhere: XInput 2.1 raw key events on the root window,
// no grab, also while a window manager grabs the keyboard for a shortcut.
class X11KeyWatch : public KeyWatch {
 public:
  // `xi_opcode`: the XInput extension's major opcode on this display.
  X11KeyWatch(Display* display, int xi_opcode);

  KeysDown keys_down() override;
  void watch_keys(std::function<void()> changed) override;

  // Whether the event was a raw key event; the watch's function then runs.
  bool handle_key(XEvent& event);
  // After the server's keymap changed: keycodes are mapped anew.
  void keymap_changed() { virtual_keys_stale_ = true; }

 private:
  void select_keys(bool on);
  void forget_keys_released_unseen();

  Display* display_;
  int xi_opcode_;
  std::function<void()> changed_;
  std::array<VirtualKeys, 256> virtual_keys_{};
  bool virtual_keys_stale_ = true;
  std::bitset<256> keycodes_down_;
  std::array<std::chrono::steady_clock::time_point, 256> pressed_at_{};
};

}  // namespace tavrin
