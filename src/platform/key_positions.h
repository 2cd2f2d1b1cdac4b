#pragma once

// Where the named keys sit on a keyboard, by XKB key name: shared by the
// keyboards that type (X11, Wayland).
#include "platform/desktop.h"

namespace tavrin {

struct KeyPosition {
  NamedKey key;
  const char* name;
};
inline constexpr KeyPosition kKeyPositions[] = {
    {NamedKey::Backspace, "BKSP"},
    {NamedKey::Tab, "TAB"},
    {NamedKey::Enter, "RTRN"},
    {NamedKey::Escape, "ESC"},
    {NamedKey::Space, "SPCE"},
    {NamedKey::Shift, "LFSH"},
    {NamedKey::Ctrl, "LCTL"},
    {NamedKey::Alt, "LALT"},
    {NamedKey::CapsLock, "CAPS"},
    {NamedKey::NumLock, "NMLK"},
    {NamedKey::ScrollLock, "SCLK"},
    {NamedKey::PageUp, "PGUP"},
    {NamedKey::PageDown, "PGDN"},
    {NamedKey::End, "END"},
    {NamedKey::Home, "HOME"},
    {NamedKey::Left, "LEFT"},
    {NamedKey::Up, "UP"},
    {NamedKey::Right, "RGHT"},
    {NamedKey::Down, "DOWN"},
    {NamedKey::PrintScreen, "PRSC"},
    {NamedKey::Insert, "INS"},
    {NamedKey::Delete, "DELE"},
    {NamedKey::Break, "PAUS"},
    {NamedKey::Help, "HELP"},
    {NamedKey::F1, "FK01"},
    {NamedKey::F2, "FK02"},
    {NamedKey::F3, "FK03"},
    {NamedKey::F4, "FK04"},
    {NamedKey::F5, "FK05"},
    {NamedKey::F6, "FK06"},
    {NamedKey::F7, "FK07"},
    {NamedKey::F8, "FK08"},
    {NamedKey::F9, "FK09"},
    {NamedKey::F10, "FK10"},
    {NamedKey::F11, "FK11"},
    {NamedKey::F12, "FK12"},
    {NamedKey::F13, "FK13"},
    {NamedKey::F14, "FK14"},
    {NamedKey::F15, "FK15"},
    {NamedKey::F16, "FK16"},
    {NamedKey::F17, "FK17"},
    {NamedKey::F18, "FK18"},
    {NamedKey::F19, "FK19"},
    {NamedKey::F20, "FK20"},
    {NamedKey::F21, "FK21"},
    {NamedKey::F22, "FK22"},
    {NamedKey::F23, "FK23"},
    {NamedKey::F24, "FK24"},
    {NamedKey::Keypad0, "KP0"},
    {NamedKey::Keypad1, "KP1"},
    {NamedKey::Keypad2, "KP2"},
    {NamedKey::Keypad3, "KP3"},
    {NamedKey::Keypad4, "KP4"},
    {NamedKey::Keypad5, "KP5"},
    {NamedKey::Keypad6, "KP6"},
    {NamedKey::Keypad7, "KP7"},
    {NamedKey::Keypad8, "KP8"},
    {NamedKey::Keypad9, "KP9"},
    {NamedKey::KeypadMultiply, "KPMU"},
    {NamedKey::KeypadAdd, "KPAD"},
    {NamedKey::KeypadSubtract, "KPSU"},
    {NamedKey::KeypadDecimal, "KPDL"},
    {NamedKey::KeypadDivide, "KPDV"},
};

// The XKB name of the key's place; null for NamedKey::NoKey.
inline const char* key_position(NamedKey key) {
  for (const KeyPosition& position : kKeyPositions) {
    if (position.key == key) return position.name;
  }
  return nullptr;
}

inline bool is_lock(NamedKey key) { return key == NamedKey::CapsLock || key == NamedKey::NumLock; }

}  // namespace tavrin
