#pragma once

#include <string_view>

#include "platform/desktop.h"

namespace tavrin {

// How a key sequence names the lock keys: the key language only by the exact
// tokens "{NUMLOCK}" and "{CAPSLOCK}", the SendKeys notation in any case.
enum class LockTokens { UpperCaseOnly, AnyCase };

// CapsLock off and NumLock on while a sequence is typed, so that letters keep
// their case and the keypad types digits; afterwards both as they were. A
// sequence that presses a lock key itself is left alone, and so is its press.
class LockKeys {
 public:
  explicit LockKeys(Desktop& desktop);

  // Notes the lock states and normalises them unless the sequence sets them.
  void normalise(std::string_view key_sequence, LockTokens tokens);
  void restore();

 private:
  void press(NamedKey key);

  Desktop& desktop_;
  bool managed_ = false;
  bool caps_was_on_ = false;
  bool num_was_on_ = false;
};

}  // namespace tavrin
