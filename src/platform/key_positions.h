#pragma once

// Where the keys that virtual-key codes name sit on a keyboard, by XKB key
// name: shared by the keyboards that type (virtual key to keycode) and by
// keyboard capture (the reverse).
#include <cstdint>

namespace tavrin {

// Keys whose place is fixed whatever the layout, by their XKB key names.
struct NamedKey {
  int virtual_key;
  const char* name;
};
inline constexpr NamedKey kNamedKeys[] = {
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

// Keys found by the key symbol they type (XKB values: a printable ASCII
// character is its own symbol); the name is the US position, used when the
// keymap has no key for the symbol.
struct SymbolKey {
  int virtual_key;
  std::uint32_t keysym;
  const char* us_name;
};
inline constexpr std::uint32_t kBreakKeysym = 0xFF6B;
inline constexpr std::uint32_t kHelpKeysym = 0xFF6A;
inline constexpr SymbolKey kSymbolKeys[] = {
    {3, kBreakKeysym, "PAUS"}, {47, kHelpKeysym, "HELP"}, {186, ';', "AC10"},  {187, '=', "AE12"},
    {188, ',', "AB08"},        {189, '-', "AE11"},        {190, '.', "AB09"},  {191, '/', "AB10"},
    {192, '`', "TLDE"},        {219, '[', "AD11"},        {220, '\\', "BKSL"}, {221, ']', "AD12"},
    {222, '\'', "AC11"},
};

// US positions of the letters A to Z.
inline constexpr const char* kLetterPositions[] = {
    "AC01", "AB05", "AB03", "AC03", "AD03", "AC04", "AC05", "AC06", "AD08",
    "AC07", "AC08", "AC09", "AB07", "AB06", "AD09", "AD10", "AD01", "AD04",
    "AC02", "AD05", "AD07", "AB04", "AD02", "AB02", "AD06", "AB01",
};

}  // namespace tavrin
