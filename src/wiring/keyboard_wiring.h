#pragma once

#include "core/line_core.h"
#include "desktop/key_sender.h"
#include "desktop/keyboard_settings.h"
#include "desktop/typing_output.h"
#include "desktop/window_directives.h"
#include "platform/desktop.h"

namespace tavrin {

// Connects typing to the line processor: the key sender becomes the keyboard
// output, the path-override directives rewrite every line, and the desktop
// activates target windows. Disconnects when destroyed.
class KeyboardWiring {
 public:
  KeyboardWiring(LineCore& core, Desktop& desktop, const KeyboardSettings& settings);
  ~KeyboardWiring();
  KeyboardWiring(const KeyboardWiring&) = delete;
  KeyboardWiring& operator=(const KeyboardWiring&) = delete;

  // The entry "{TX_KEYB[" types through.
  KeySender& sender() { return sender_; }

 private:
  LineCore& core_;
  std::string path_override_;  // "API", "CUR" or empty, as the last directive left it
  KeySender sender_;
  TypingOutput output_;
  PathOverrideDirectives directives_;
};

}  // namespace tavrin
