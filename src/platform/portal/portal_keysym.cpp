#include "platform/portal/portal_keysym.h"

#include <xkbcommon/xkbcommon.h>

#include <utility>

namespace tavrin {
namespace {

constexpr std::pair<NamedKey, xkb_keysym_t> kNamedKeysyms[] = {
    {NamedKey::Backspace, XKB_KEY_BackSpace},
    {NamedKey::Tab, XKB_KEY_Tab},
    {NamedKey::Enter, XKB_KEY_Return},
    {NamedKey::Escape, XKB_KEY_Escape},
    {NamedKey::Space, XKB_KEY_space},
    {NamedKey::Shift, XKB_KEY_Shift_L},
    {NamedKey::Ctrl, XKB_KEY_Control_L},
    {NamedKey::Alt, XKB_KEY_Alt_L},
    {NamedKey::CapsLock, XKB_KEY_Caps_Lock},
    {NamedKey::NumLock, XKB_KEY_Num_Lock},
    {NamedKey::ScrollLock, XKB_KEY_Scroll_Lock},
    {NamedKey::PageUp, XKB_KEY_Prior},
    {NamedKey::PageDown, XKB_KEY_Next},
    {NamedKey::End, XKB_KEY_End},
    {NamedKey::Home, XKB_KEY_Home},
    {NamedKey::Left, XKB_KEY_Left},
    {NamedKey::Up, XKB_KEY_Up},
    {NamedKey::Right, XKB_KEY_Right},
    {NamedKey::Down, XKB_KEY_Down},
    {NamedKey::PrintScreen, XKB_KEY_Print},
    {NamedKey::Insert, XKB_KEY_Insert},
    {NamedKey::Delete, XKB_KEY_Delete},
    {NamedKey::Break, XKB_KEY_Pause},
    {NamedKey::Help, XKB_KEY_Help},
    {NamedKey::KeypadMultiply, XKB_KEY_KP_Multiply},
    {NamedKey::KeypadAdd, XKB_KEY_KP_Add},
    {NamedKey::KeypadSubtract, XKB_KEY_KP_Subtract},
    {NamedKey::KeypadDecimal, XKB_KEY_KP_Decimal},
    {NamedKey::KeypadDivide, XKB_KEY_KP_Divide},
};

// The keys of a run whose symbols follow each other: F1 to F24, the keypad's digits.
std::uint32_t keysym_in_run(NamedKey key, NamedKey first, NamedKey last, xkb_keysym_t first_sym) {
  if (key < first || key > last) return XKB_KEY_NoSymbol;
  return first_sym + static_cast<xkb_keysym_t>(static_cast<int>(key) - static_cast<int>(first));
}

std::uint32_t keysym_of_named(NamedKey key) {
  for (const auto& [named, keysym] : kNamedKeysyms) {
    if (named == key) return keysym;
  }
  if (const auto f = keysym_in_run(key, NamedKey::F1, NamedKey::F24, XKB_KEY_F1)) return f;
  return keysym_in_run(key, NamedKey::Keypad0, NamedKey::Keypad9, XKB_KEY_KP_0);
}

}  // namespace

bool is_capital_letter(char32_t character) { return character >= 'A' && character <= 'Z'; }

std::uint32_t keysym_of(const Key& key) {
  if (key.named != NamedKey::NoKey) return keysym_of_named(key.named);
  if (is_capital_letter(key.character)) return xkb_utf32_to_keysym(key.character - 'A' + 'a');
  if (key.character != 0) return xkb_utf32_to_keysym(key.character);
  return XKB_KEY_NoSymbol;
}

}  // namespace tavrin
