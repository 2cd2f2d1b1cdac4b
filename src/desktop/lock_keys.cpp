#include "desktop/lock_keys.h"

#include <cctype>
#include <string>

namespace tavrin {
namespace {

bool names_a_lock_key(std::string_view text) {
  return text.find("{NUMLOCK}") != std::string_view::npos ||
         text.find("{CAPSLOCK}") != std::string_view::npos;
}

// Only a sequence of any case is copied, to be read in capitals.
bool presses_a_lock_key(std::string_view key_sequence, LockTokens tokens) {
  if (tokens == LockTokens::UpperCaseOnly) return names_a_lock_key(key_sequence);
  std::string text(key_sequence);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return names_a_lock_key(text);
}

}  // namespace

LockKeys::LockKeys(Desktop& desktop) : desktop_(desktop) {}

void LockKeys::normalise(std::string_view key_sequence, LockTokens tokens) {
  caps_was_on_ = desktop_.lock_on(LockKey::CapsLock);
  num_was_on_ = desktop_.lock_on(LockKey::NumLock);
  managed_ = !presses_a_lock_key(key_sequence, tokens);
  if (!managed_) return;
  if (caps_was_on_) press(NamedKey::CapsLock);
  if (!num_was_on_) press(NamedKey::NumLock);
}

// Both states are looked at before either key goes down: a lock key changes
// only its own lock, and a desktop answers the second look without asking
// the keyboard again.
void LockKeys::restore() {
  if (!managed_) return;
  const bool num_changed = desktop_.lock_on(LockKey::NumLock) != num_was_on_;
  const bool caps_changed = desktop_.lock_on(LockKey::CapsLock) != caps_was_on_;
  if (num_changed) press(NamedKey::NumLock);
  if (caps_changed) press(NamedKey::CapsLock);
}

void LockKeys::press(NamedKey key) {
  desktop_.send_key({{key}, KeyDirection::Down});
  desktop_.send_key({{key}, KeyDirection::Up});
}

}  // namespace tavrin
