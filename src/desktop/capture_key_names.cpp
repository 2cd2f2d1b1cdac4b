/*
 * Turns a virtual-key code into the text keyboard capture reports, from two numeric ranges, a
 * fixed table and a fallback, and tests codes against a list capture skips.
 */
#include "desktop/capture_key_names.h"

#include <algorithm>
#include <iterator>

namespace tavrin {
namespace {

struct KeyName {
  int virtual_key;
  const char* text;
};

// Codes 91 and 92 share "{START}", and several punctuation names repeat for two codes.
constexpr KeyName kNames[] = {
    {8, "{BACKSPACE}"}, {9, "{TAB}"},   {13, "{ENTER}"}, {19, "{PAUSE}"}, {27, "{ESC}"},
    {32, "{SPACE}"},    {33, "{PGUP}"}, {34, "{PGDN}"},  {35, "{END}"},   {36, "{HOME}"},
    {37, "{LEFT}"},     {38, "{UP}"},   {39, "{RIGHT}"}, {40, "{DOWN}"},  {44, "{PRINT}"},
    {45, "{INSERT}"},   {46, "{DEL}"},  {91, "{START}"}, {92, "{START}"}, {106, "*"},
    {107, "+"},         {109, "-"},     {110, "."},      {111, "/"},      {186, ";"},
    {187, "="},         {188, ","},     {189, "-"},      {190, "."},      {191, "/"},
    {192, "`"},         {219, "["},     {220, "\\"},     {221, "]"},      {222, "'"},
    {226, "\\"},
};

constexpr int kIgnored[] = {1, 2, 18, 164, 165, 17, 162, 163, 16, 160, 161, 144, 20, 145};

}  // namespace

std::string capture_key_name(int virtual_key) {
  // A run of thirteen codes becomes function-key names: 112 gives "{F1}", 124 gives "{F13}".
  if (virtual_key >= 112 && virtual_key <= 124) {
    return "{F" + std::to_string(virtual_key - 111) + "}";
  }
  // 96 to 105 give the digits 0 to 9.
  if (virtual_key >= 96 && virtual_key <= 105) return std::string(1, char('0' + virtual_key - 96));
  const auto* found = std::find_if(std::begin(kNames), std::end(kNames), [&](const KeyName& key) {
    return key.virtual_key == virtual_key;
  });
  if (found != std::end(kNames)) return found->text;
  // Any other code is reported as the character with that value, so 65 gives "A".
  return std::string(1, static_cast<char>(virtual_key));
}

bool capture_ignores(int virtual_key) {
  return std::find(std::begin(kIgnored), std::end(kIgnored), virtual_key) != std::end(kIgnored);
}

}  // namespace tavrin
