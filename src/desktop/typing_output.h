#pragma once

#include <string>

#include "core/output_ports.h"
#include "desktop/key_sender.h"
#include "desktop/keyboard_settings.h"

namespace tavrin {

// The keyboard output of the dispatcher: the user32 path when SW_API_KB is
// set or the path override is "API", else the SendKeys path.
class TypingOutput : public KeyboardOutput {
 public:
  TypingOutput(KeySender& sender, const KeyboardSettings& settings,
               const std::string& path_override)
      : sender_(sender), settings_(settings), path_override_(path_override) {}

  bool user32_path() const override;
  Task type(const std::string& text, bool wait) override;

 private:
  KeySender& sender_;
  const KeyboardSettings& settings_;
  const std::string& path_override_;
};

}  // namespace tavrin
