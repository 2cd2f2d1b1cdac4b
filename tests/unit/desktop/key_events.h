#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "recording_desktop.h"

// Builds the expected key events of a test in the recording desktop's words.
namespace tavrin::testing {

using Events = std::vector<std::string>;

inline Events operator+(Events first, const Events& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

inline Events down(Key key) { return {describe({key, KeyDirection::Down})}; }
inline Events up(Key key) { return {describe({key, KeyDirection::Up})}; }
inline Events tap(Key key) { return down(key) + up(key); }
inline Events down(NamedKey key) { return down(Key{key}); }
inline Events up(NamedKey key) { return up(Key{key}); }
inline Events tap(NamedKey key) { return tap(Key{key}); }

// Each character pressed and released as itself.
inline Events characters(std::u32string_view text) {
  Events events;
  for (const char32_t c : text) events = events + tap(Key{NamedKey::NoKey, c});
  return events;
}

}  // namespace tavrin::testing
