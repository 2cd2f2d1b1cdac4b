#pragma once

#include <string>

#include "base/task.h"
#include "desktop/keyboard_settings.h"
#include "platform/desktop.h"
#include "platform/event_loop.h"

namespace tavrin {

// Types key sequences into the window that has the focus, on either typing
// path. Each call's task is done once the last key event is sent; the delays
// between keys are sleeps on the event loop. Keeps nothing between calls.
class KeySender {
 public:
  KeySender(Desktop& desktop, EventLoop& loop, const KeyboardSettings& settings);

  // The user32 path, in the key language; also the entry of "{TX_KEYB[".
  // Nothing is typed while the foreground window is titled "RUN".
  Task type(const std::string& key_sequence);

  // The SendKeys path, in its published notation; upper-cased first (after a
  // release of Shift) when SW_UPPER is set. With `wait` set it returns only
  // once the keys were processed.
  Task send_keys(const std::string& text, bool wait);

 private:
  Desktop& desktop_;
  EventLoop& loop_;
  const KeyboardSettings& settings_;
  WaitGuard wait_guard_;
};

}  // namespace tavrin
