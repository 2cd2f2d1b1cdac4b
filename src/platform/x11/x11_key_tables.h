#pragma once

#include <X11/X.h>
#include <X11/keysym.h>

#include "platform/key_positions.h"

// Where the keys that virtual-key codes name sit on an X keyboard: shared by
// the key sender (virtual key to keycode) and keyboard capture (the reverse).
namespace tavrin {

// Keys found by the symbol they type; the name is the US position, used
// when the keymap has no key for the symbol.
struct SymbolKey {
  int virtual_key;
  KeySym keysym;
  const char* us_name;
};
inline constexpr SymbolKey kSymbolKeys[] = {
    {3, XK_Break, "PAUS"},         {47, XK_Help, "HELP"},       {186, XK_semicolon, "AC10"},
    {187, XK_equal, "AE12"},       {188, XK_comma, "AB08"},     {189, XK_minus, "AE11"},
    {190, XK_period, "AB09"},      {191, XK_slash, "AB10"},     {192, XK_grave, "TLDE"},
    {219, XK_bracketleft, "AD11"}, {220, XK_backslash, "BKSL"}, {221, XK_bracketright, "AD12"},
    {222, XK_apostrophe, "AC11"},
};

}  // namespace tavrin
