#pragma once

#include <span>
#include <utility>
#include <vector>

#include "desktop/keyboard_settings.h"

namespace tavrin {

enum class ScanLookup {
  Character,     // the whole table: layout keys, shifted digits, then virtual keys
  VirtualKey,    // the virtual-key section alone
  ShiftedDigit,  // the shifted-digit section alone: "!" 02 to ")" 0B
};

// Scan codes that travel with the key events, for one keyboard layout. The
// first entry whose key matches wins, so the order of the entries matters.
class ScanCodeTable {
 public:
  static constexpr int kShift = 0x2A;

  explicit ScanCodeTable(KeyboardLayout layout);

  // The scan code of the key with code `code`; 0 when the table has none.
  int lookup(unsigned char code, ScanLookup mode) const;

 private:
  using Entry = std::pair<unsigned char, int>;
  static int first_match(std::span<const Entry> entries, unsigned char code);

  std::vector<Entry> characters_;  // layout keys and shifted digits
};

}  // namespace tavrin
