#include "platform/x11/x11_virtual_keys.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <cstring>
#include <string>

namespace tavrin {
namespace {

// Keys whose place is fixed whatever the layout, by their XKB key names.
struct FixedKey {
  int virtual_key;
  const char* name;
};
constexpr FixedKey kFixedKeys[] = {
    {8, "BKSP"},   {9, "TAB"},    {13, "RTRN"},  {16, "LFSH"},  {17, "LCTL"},  {18, "LALT"},
    {19, "PAUS"},  {20, "CAPS"},  {27, "ESC"},   {32, "SPCE"},  {33, "PGUP"},  {34, "PGDN"},
    {35, "END"},   {36, "HOME"},  {37, "LEFT"},  {38, "UP"},    {39, "RGHT"},  {40, "DOWN"},
    {44, "PRSC"},  {45, "INS"},   {46, "DELE"},  {48, "AE10"},  {49, "AE01"},  {50, "AE02"},
    {51, "AE03"},  {52, "AE04"},  {53, "AE05"},  {54, "AE06"},  {55, "AE07"},  {56, "AE08"},
    {57, "AE09"},  {91, "LWIN"},  {93, "COMP"},  {96, "KP0"},   {97, "KP1"},   {98, "KP2"},
    {99, "KP3"},   {100, "KP4"},  {101, "KP5"},  {102, "KP6"},  {103, "KP7"},  {104, "KP8"},
    {105, "KP9"},  {106, "KPMU"}, {107, "KPAD"}, {109, "KPSU"}, {110, "KPDL"}, {111, "KPDV"},
    {112, "FK01"}, {113, "FK02"}, {114, "FK03"}, {115, "FK04"}, {116, "FK05"}, {117, "FK06"},
    {118, "FK07"}, {119, "FK08"}, {120, "FK09"}, {121, "FK10"}, {122, "FK11"}, {123, "FK12"},
    {124, "FK13"}, {125, "FK14"}, {126, "FK15"}, {127, "FK16"}, {144, "NMLK"}, {145, "SCLK"},
};

// Keys found by the key symbol they type; the name is the US position, used
// when the keymap has no key for the symbol.
struct SymbolKey {
  int virtual_key;
  KeySym keysym;
  const char* us_name;
};
constexpr SymbolKey kSymbolKeys[] = {
    {3, XK_Break, "PAUS"},         {47, XK_Help, "HELP"},       {186, XK_semicolon, "AC10"},
    {187, XK_equal, "AE12"},       {188, XK_comma, "AB08"},     {189, XK_minus, "AE11"},
    {190, XK_period, "AB09"},      {191, XK_slash, "AB10"},     {192, XK_grave, "TLDE"},
    {219, XK_bracketleft, "AD11"}, {220, XK_backslash, "BKSL"}, {221, XK_bracketright, "AD12"},
    {222, XK_apostrophe, "AC11"},
};

// US positions of the letters A to Z.
constexpr const char* kLetterPositions[] = {
    "AC01", "AB05", "AB03", "AC03", "AD03", "AC04", "AC05", "AC06", "AD08",
    "AC07", "AC08", "AC09", "AB07", "AB06", "AD09", "AD10", "AD01", "AD04",
    "AC02", "AD05", "AD07", "AB04", "AD02", "AB02", "AD06", "AB01",
};

// Keys that only capture names: the two sides of the modifiers, the right
// Windows key, the keypad's Enter and the "<>" key of ISO keyboards (between
// the left Shift and Z), whatever its symbols.
struct SideKey {
  const char* name;
  VirtualKeys keys;
};
constexpr SideKey kSideKeys[] = {
    {"LFSH", {16, 160}}, {"RTSH", {16, 161}}, {"LCTL", {17, 162}},
    {"RCTL", {17, 163}}, {"LALT", {18, 164}}, {"RALT", {18, 165}},
    {"RWIN", {92, 0}},   {"KPEN", {13, 0}},   {"LSGT", {226, 0}},
};

int by_name(const std::string& name, VirtualKeys& keys) {
  for (const SideKey& key : kSideKeys) {
    if (name == key.name) {
      keys = key.keys;
      return keys.code;
    }
  }
  for (const FixedKey& key : kFixedKeys) {
    if (name == key.name) return keys.code = key.virtual_key;
  }
  return 0;
}

int by_symbol(KeySym keysym) {
  if (keysym >= XK_a && keysym <= XK_z) return 'A' + static_cast<int>(keysym - XK_a);
  if (keysym >= XK_A && keysym <= XK_Z) return 'A' + static_cast<int>(keysym - XK_A);
  for (const SymbolKey& key : kSymbolKeys) {
    if (key.keysym == keysym) return key.virtual_key;
  }
  return 0;
}

int by_position(const std::string& name) {
  for (int letter = 0; letter < 26; ++letter) {
    if (name == kLetterPositions[letter]) return 'A' + letter;
  }
  for (const SymbolKey& key : kSymbolKeys) {
    if (name == key.us_name) return key.virtual_key;
  }
  return 0;
}

}  // namespace

std::array<VirtualKeys, 256> virtual_keys_by_keycode(Display* display) {
  std::array<VirtualKeys, 256> table{};
  XkbDescPtr xkb = XkbGetMap(display, XkbKeySymsMask, XkbUseCoreKbd);
  if (!xkb) return table;
  if (XkbGetNames(display, XkbKeyNamesMask, xkb) == Success && xkb->names) {
    for (int code = xkb->min_key_code; code <= xkb->max_key_code && code < 256; ++code) {
      const char* raw = xkb->names->keys[code].name;
      const std::string name(raw, strnlen(raw, XkbKeyNameLength));
      VirtualKeys& keys = table[code];
      if (by_name(name, keys) != 0) continue;
      keys.code =
          by_symbol(XkbKeyNumSyms(xkb, code) > 0 ? XkbKeySymEntry(xkb, code, 0, 0) : NoSymbol);
      if (keys.code == 0) keys.code = by_position(name);
    }
  }
  XkbFreeKeyboard(xkb, 0, True);
  return table;
}

}  // namespace tavrin
