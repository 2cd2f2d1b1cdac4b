#pragma once

#include <array>
#include <set>
#include <string>

// Looks at an X server's keyboard from outside, as the tests' own client.
namespace tavrin::testing {

// The characters of a UTF-8 text that no key of the server's keymap types.
std::set<char32_t> characters_without_keys(const std::string& display, const std::string& text);

// Auto-repeat as a desktop user would have it: on, with this delay and rate.
bool set_auto_repeat(const std::string& display, int delay_ms, int interval_ms);
// The per-key auto-repeat setting, one bit a keycode, and whether repeat is on at all.
struct AutoRepeatSetting {
  bool global = false;
  std::array<char, 32> per_key{};
  bool operator==(const AutoRepeatSetting&) const = default;
};
AutoRepeatSetting auto_repeat_setting(const std::string& display);
// Locks the keyboard group (0 the first layout of "us,ru", 1 the second).
bool lock_group(const std::string& display, int group);
// Presses and releases a key by its keycode, whatever symbols it has.
bool tap_keycode(const std::string& display, int keycode);
// How many keys are down now.
int keys_down(const std::string& display);

}  // namespace tavrin::testing
