#include "desktop/scan_code_table.h"

#include <algorithm>

namespace tavrin {
namespace {

using Entry = std::pair<unsigned char, int>;

constexpr unsigned char kUUmlaut = 0xFC;  // the code-page characters of the QWERTZ keys
constexpr unsigned char kOUmlaut = 0xF6;
constexpr unsigned char kSharpS = 0xDF;
constexpr unsigned char kAUmlaut = 0xE4;

// The letters each layout shares with QWERTY; A, Q, W, Y and Z come per layout.
constexpr Entry kSharedLetters[] = {
    {'B', 0x30}, {'C', 0x2E}, {'D', 0x20}, {'E', 0x12}, {'F', 0x21}, {'G', 0x22}, {'H', 0x23},
    {'I', 0x17}, {'J', 0x24}, {'K', 0x25}, {'L', 0x26}, {'M', 0x32}, {'N', 0x31}, {'O', 0x18},
    {'P', 0x19}, {'R', 0x13}, {'S', 0x1F}, {'T', 0x14}, {'U', 0x16}, {'V', 0x2F}, {'X', 0x2D},
};

// The digit keys carry the scan codes of the keypad digits.
constexpr Entry kDigits[] = {
    {'1', 0x4F}, {'2', 0x50}, {'3', 0x51}, {'4', 0x4B}, {'5', 0x4C},
    {'6', 0x4D}, {'7', 0x47}, {'8', 0x48}, {'9', 0x49}, {'0', 0x52},
};

constexpr Entry kQwertyLetters[] = {
    {'A', 0x1E}, {'Q', 0x10}, {'W', 0x11}, {'Y', 0x15}, {'Z', 0x2C}};
constexpr Entry kAzertyLetters[] = {
    {'A', 0x10}, {'Q', 0x1E}, {'W', 0x2C}, {'Y', 0x15}, {'Z', 0x11}};
constexpr Entry kQwertzLetters[] = {
    {'A', 0x1E}, {'Q', 0x10}, {'W', 0x11}, {'Y', 0x2C}, {'Z', 0x15}};

constexpr Entry kUsPunctuation[] = {
    {'-', 0x0C}, {'*', 0x37}, {'+', 0x4E}, {'.', 0x34}, {'/', 0x35},
    {'=', 0x0D}, {'[', 0x1A}, {']', 0x1B}, {';', 0x27}, {'\\', 0x2B},
};
constexpr Entry kQwertzPunctuation[] = {
    {'-', 0x35},      {'*', 0x37},  {'+', 0x4E},      {'.', 0x34},
    {'/', 0x35},      {'=', 0x0D},  {kUUmlaut, 0x1A}, {']', 0x1B},
    {kOUmlaut, 0x27}, {'\\', 0x2B}, {kSharpS, 0x0C},  {kAUmlaut, 0x28},
};

constexpr Entry kShiftedDigits[] = {
    {'!', 0x02}, {'@', 0x03}, {'#', 0x04}, {'$', 0x05}, {'%', 0x06},
    {'^', 0x07}, {'&', 0x08}, {'*', 0x09}, {'(', 0x0A}, {')', 0x0B},
};

// Keyed by virtual-key code. 53 and 54 come early, so the "5" and "6" keys
// find the top-row codes here while the other digits find keypad codes.
constexpr Entry kVirtualKeys[] = {
    {219, 0x1A}, {221, 0x1B}, {188, 0x33}, {190, 0x34}, {191, 0x35}, {187, 0x0D}, {54, 0x07},
    {53, 0x06},  {186, 0x27}, {46, 0x53},  {16, 0x2A},  {17, 0x1D},  {18, 0x38},  {13, 0x1C},
    {8, 0x0E},   {27, 0x01},  {32, 0x39},  {9, 0x0F},   {35, 0x4F},  {36, 0x47},  {38, 0x48},
    {40, 0x50},  {37, 0x4B},  {39, 0x4D},  {33, 0x49},  {34, 0x51},  {106, 0x37}, {107, 0x4E},
    {109, 0x0C}, {188, 0x33}, {110, 0x34}, {111, 0x35}, {112, 0x3B}, {113, 0x3C}, {114, 0x3D},
    {115, 0x3E}, {116, 0x3F}, {117, 0x40}, {118, 0x41}, {119, 0x42}, {120, 0x43}, {121, 0x44},
    {122, 0x57}, {123, 0x58}, {48, 0x52},  {49, 0x4F},  {50, 0x50},  {51, 0x51},  {52, 0x4B},
    {53, 0x4C},  {54, 0x4D},  {55, 0x47},  {56, 0x48},  {57, 0x49},  {144, 0x45}, {20, 0x3A},
    {145, 0x46},
};

template <size_t N>
void append(std::vector<Entry>& entries, const Entry (&section)[N]) {
  // One at a time: GCC 12 takes a range insert here for a false -Warray-bounds.
  for (const Entry& entry : section) entries.push_back(entry);
}

}  // namespace

ScanCodeTable::ScanCodeTable(KeyboardLayout layout) {
  switch (layout) {
    case KeyboardLayout::Qwerty:
      append(characters_, kQwertyLetters);
      break;
    case KeyboardLayout::Azerty:
      append(characters_, kAzertyLetters);
      break;
    case KeyboardLayout::Qwertz:
      append(characters_, kQwertzLetters);
      break;
  }
  append(characters_, kSharedLetters);
  append(characters_, kDigits);
  if (layout == KeyboardLayout::Qwertz) {
    append(characters_, kQwertzPunctuation);
  } else {
    append(characters_, kUsPunctuation);
  }
  append(characters_, kShiftedDigits);
}

int ScanCodeTable::first_match(std::span<const Entry> entries, unsigned char code) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [code](const Entry& entry) { return entry.first == code; });
  return found == entries.end() ? 0 : found->second;
}

int ScanCodeTable::lookup(unsigned char code, ScanLookup mode) const {
  if (mode == ScanLookup::ShiftedDigit) return first_match(kShiftedDigits, code);
  if (mode == ScanLookup::Character) {
    if (const int scan = first_match(characters_, code)) return scan;
  }
  return first_match(kVirtualKeys, code);
}

}  // namespace tavrin
