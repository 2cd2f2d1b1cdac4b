#include "platform/x11/x11_virtual_keys.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <cstring>
#include <string>

#include "platform/key_positions.h"

namespace tavrin {
namespace {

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
  for (const NamedKey& key : kNamedKeys) {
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
