#pragma once

#include <string>

#include "core/line_core.h"

namespace tavrin {

// The keyboard output where no display can be reached: each line for the keyboard is traced as
// not typed, after its "TX KB:" line, so the trace never reports typing that did not happen.
class UnreachableKeyboard : public KeyboardOutput {
 public:
  UnreachableKeyboard(LineCore& core, std::string reason);
  ~UnreachableKeyboard() override;
  UnreachableKeyboard(const UnreachableKeyboard&) = delete;
  UnreachableKeyboard& operator=(const UnreachableKeyboard&) = delete;

  bool user32_path() const override { return true; }
  Task type(const std::string& text, bool wait) override;

 private:
  LineCore& core_;
  std::string reason_;
};

// Why no display can be reached, from the display variable.
std::string unreachable_display_reason(const char* display);

}  // namespace tavrin
