#include "desktop/lock_keys.h"

#include <cctype>
#include <string>

#include "desktop/key_action.h"

namespace tavrin {
namespace {

bool presses_a_lock_key(std::string_view key_sequence, LockTokens tokens) {
  std::string text(key_sequence);
  if (tokens == LockTokens::AnyCase) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text.find("{NUMLOCK}") != std::string::npos ||
         text.find("{CAPSLOCK}") != std::string::npos;
}

}  // namespace

LockKeys::LockKeys(Desktop& desktop, const ScanCodeTable& scan_codes)
    : desktop_(desktop), scan_codes_(scan_codes) {}

void LockKeys::normalise(std::string_view key_sequence, LockTokens tokens) {
  caps_was_on_ = desktop_.lock_on(LockKey::CapsLock);
  num_was_on_ = desktop_.lock_on(LockKey::NumLock);
  managed_ = !presses_a_lock_key(key_sequence, tokens);
  if (!managed_) return;
  if (caps_was_on_) press(vk::kCapsLock);
  if (!num_was_on_) press(vk::kNumLock);
}

void LockKeys::restore() {
  if (!managed_) return;
  restore(LockKey::NumLock, vk::kNumLock, num_was_on_);
  restore(LockKey::CapsLock, vk::kCapsLock, caps_was_on_);
}

void LockKeys::restore(LockKey lock, unsigned char virtual_key, bool was_on) {
  if (desktop_.lock_on(lock) == was_on) return;
  press(virtual_key);
}

void LockKeys::press(unsigned char virtual_key) {
  const int scan = scan_codes_.lookup(virtual_key, ScanLookup::VirtualKey);
  desktop_.send_key({virtual_key, scan, KeyDirection::Down});
  desktop_.send_key({virtual_key, scan, KeyDirection::Up});
}

}  // namespace tavrin
