#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Builds the expected key events of a test in the recording desktop's words.
namespace tavrin::testing {

using Events = std::vector<std::string>;

inline Events operator+(Events first, const Events& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

inline std::string key(const char* direction, int virtual_key, int scan_code) {
  char text[32];
  std::snprintf(text, sizeof text, "%s %d %02X", direction, virtual_key, scan_code);
  return text;
}

inline Events down(int virtual_key, int scan_code) { return {key("down", virtual_key, scan_code)}; }
inline Events up(int virtual_key, int scan_code) { return {key("up", virtual_key, scan_code)}; }
inline Events tap(int virtual_key, int scan_code) {
  return down(virtual_key, scan_code) + up(virtual_key, scan_code);
}
inline Events shifted(int virtual_key, int scan_code) {
  return down(16, 0x2A) + tap(virtual_key, scan_code) + up(16, 0x2A);
}
inline Events character(unsigned code) {
  char text[32];
  std::snprintf(text, sizeof text, "char U+%04X", code);
  return {text};
}

}  // namespace tavrin::testing
