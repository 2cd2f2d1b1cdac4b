#include "platform/portal/portal_keysym.h"

#include <xkbcommon/xkbcommon.h>

#include "platform/key_positions.h"

namespace tavrin {
namespace {

struct NamedKeysym {
  int virtual_key;
  xkb_keysym_t keysym;
};
constexpr NamedKeysym kNamedKeysyms[] = {
    {8, XKB_KEY_BackSpace},   {9, XKB_KEY_Tab},           {13, XKB_KEY_Return},
    {16, XKB_KEY_Shift_L},    {17, XKB_KEY_Control_L},    {18, XKB_KEY_Alt_L},
    {19, XKB_KEY_Pause},      {20, XKB_KEY_Caps_Lock},    {27, XKB_KEY_Escape},
    {32, XKB_KEY_space},      {33, XKB_KEY_Prior},        {34, XKB_KEY_Next},
    {35, XKB_KEY_End},        {36, XKB_KEY_Home},         {37, XKB_KEY_Left},
    {38, XKB_KEY_Up},         {39, XKB_KEY_Right},        {40, XKB_KEY_Down},
    {44, XKB_KEY_Print},      {45, XKB_KEY_Insert},       {46, XKB_KEY_Delete},
    {91, XKB_KEY_Super_L},    {93, XKB_KEY_Menu},         {106, XKB_KEY_KP_Multiply},
    {107, XKB_KEY_KP_Add},    {109, XKB_KEY_KP_Subtract}, {110, XKB_KEY_KP_Decimal},
    {111, XKB_KEY_KP_Divide}, {144, XKB_KEY_Num_Lock},    {145, XKB_KEY_Scroll_Lock},
    {160, XKB_KEY_Shift_L},   {161, XKB_KEY_Shift_R},     {162, XKB_KEY_Control_L},
    {163, XKB_KEY_Control_R}, {164, XKB_KEY_Alt_L},       {165, XKB_KEY_Alt_R},
};

}  // namespace

std::uint32_t keysym_of(const KeyEvent& event) {
  if (event.character != 0) return xkb_utf32_to_keysym(event.character);
  const int key = event.virtual_key;
  for (const NamedKeysym& named : kNamedKeysyms) {
    if (named.virtual_key == key) return named.keysym;
  }
  if (key >= 'A' && key <= 'Z') return XKB_KEY_a + static_cast<xkb_keysym_t>(key - 'A');
  if (key >= '0' && key <= '9') return XKB_KEY_0 + static_cast<xkb_keysym_t>(key - '0');
  if (key >= 96 && key <= 105) return XKB_KEY_KP_0 + static_cast<xkb_keysym_t>(key - 96);
  if (key >= 112 && key <= 127) return XKB_KEY_F1 + static_cast<xkb_keysym_t>(key - 112);
  for (const SymbolKey& symbol : kSymbolKeys) {
    if (symbol.virtual_key == key) return symbol.keysym;
  }
  return XKB_KEY_NoSymbol;
}

}  // namespace tavrin
