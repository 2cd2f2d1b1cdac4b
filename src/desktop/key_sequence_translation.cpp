#include "desktop/key_sequence_translation.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tavrin {
namespace {

using Kind = KeyAction::Kind;

struct Replacement {
  std::string_view find;
  KeyAction action;
};

// Applied in this order, each to every occurrence in the whole sequence. The
// signs the keypad has are its keys where the layout types them there.
constexpr KeyAction press(NamedKey key, char32_t character = 0) {
  return {Kind::Press, {key, character}};
}
constexpr KeyAction press(char32_t character) {
  return {Kind::Press, {NamedKey::NoKey, character}};
}
constexpr KeyAction hold(NamedKey key) { return {Kind::Hold, {key}}; }
constexpr KeyAction key_down(NamedKey key) { return {Kind::KeyDown, {key}}; }
constexpr KeyAction key_up(NamedKey key) { return {Kind::KeyUp, {key}}; }
constexpr KeyAction pause(double seconds) { return {Kind::Pause, {}, seconds}; }

constexpr Replacement kReplacements[] = {
    {"{+}", press(NamedKey::KeypadAdd, '+')},
    {"+", press(NamedKey::KeypadAdd, '+')},
    {"{%}", press('%')},
    {"{^}", press('^')},
    {"{SHIFT}", hold(NamedKey::Shift)},
    {"{CTRL}", hold(NamedKey::Ctrl)},
    {"{ALT}", hold(NamedKey::Alt)},
    {"{PAUSE.01SEC}", pause(0.01)},
    {"{PAUSE.1SEC}", pause(0.1)},
    {"{PAUSE.5SEC}", pause(0.5)},
    {"{PAUSE1SEC}", pause(1)},
    {"{PAUSE2SEC}", pause(2)},
    {"{SHIFT_DOWN}", key_down(NamedKey::Shift)},
    {"{CTRL_DOWN}", key_down(NamedKey::Ctrl)},
    {"{ALT_DOWN}", key_down(NamedKey::Alt)},
    {"{SHIFT_UP}", key_up(NamedKey::Shift)},
    {"{CTRL_UP}", key_up(NamedKey::Ctrl)},
    {"{ALT_UP}", key_up(NamedKey::Alt)},
    {"{F1}", press(NamedKey::F1)},
    {"{F2}", press(NamedKey::F2)},
    {"{F3}", press(NamedKey::F3)},
    {"{F4}", press(NamedKey::F4)},
    {"{F5}", press(NamedKey::F5)},
    {"{F6}", press(NamedKey::F6)},
    {"{F7}", press(NamedKey::F7)},
    {"{F8}", press(NamedKey::F8)},
    {"{F9}", press(NamedKey::F9)},
    {"{F10}", press(NamedKey::F10)},
    {"{F11}", press(NamedKey::F11)},
    {"{F12}", press(NamedKey::F12)},
    {"{HOME}", press(NamedKey::Home)},
    {"{END}", press(NamedKey::End)},
    {"{UP}", press(NamedKey::Up)},
    {"{DOWN}", press(NamedKey::Down)},
    {"{LEFT}", press(NamedKey::Left)},
    {"{RIGHT}", press(NamedKey::Right)},
    {"{ESC}", press(NamedKey::Escape)},
    {"{PRTSC}", press(NamedKey::PrintScreen)},
    {"{PGUP}", press(NamedKey::PageUp)},
    {"{PGDN}", press(NamedKey::PageDown)},
    {"{ENTER}", press(NamedKey::Enter)},
    {"~", press(NamedKey::Enter)},
    {"{BACKSPACE}", press(NamedKey::Backspace)},
    {"{BS}", press(NamedKey::Backspace)},
    {"{BKSP}", press(NamedKey::Backspace)},
    {"{TAB}", press(NamedKey::Tab)},
    {"*", press(NamedKey::KeypadMultiply, '*')},
    {"-", press(NamedKey::KeypadSubtract, '-')},
    {".", press(NamedKey::KeypadDecimal, '.')},
    {",", press(',')},
    {"{COMMA}", press(',')},
    {"/", press(NamedKey::KeypadDivide, '/')},
    {"{PLUS}", press(NamedKey::KeypadAdd, '+')},
    {"{INSERT}", press(NamedKey::Insert)},
    {"{INS}", press(NamedKey::Insert)},
    {"[", press('[')},
    {"]", press(']')},
    {"<", press('<')},
    {">", press('>')},
    {"=", press('=')},
    {";", press(';')},
    {":", press(':')},
    {"?", press('?')},
    {"0", press('0')},
    {"1", press('1')},
    {"2", press('2')},
    {"3", press('3')},
    {"4", press('4')},
    {"5", press('5')},
    {"6", press('6')},
    {"7", press('7')},
    {"8", press('8')},
    {"9", press('9')},
    {"{DELETE}", press(NamedKey::Delete)},
    {"{DEL}", press(NamedKey::Delete)},
    {"{NUMLOCK}", press(NamedKey::NumLock)},
    {"{CAPSLOCK}", press(NamedKey::CapsLock)},
    {"{SCROLLLOCK}", hold(NamedKey::ScrollLock)},
    {"{HELP}", press(NamedKey::F1)},
    {"{PERCENT}", press('%')},
    {"{ACCENTC}", press('^')},
    {"{", press('{')},
    {"}", press('}')},
};

constexpr std::string_view kDirect = "{DIRECT}";

// The table's one-character tokens by character: their index in the table, or -1.
constexpr std::array<short, 256> single_character_tokens() {
  std::array<short, 256> index{};
  index.fill(-1);
  for (size_t i = 0; i < std::size(kReplacements); ++i) {
    const std::string_view find = kReplacements[i].find;
    if (find.size() == 1) index[static_cast<unsigned char>(find.front())] = static_cast<short>(i);
  }
  return index;
}
constexpr std::array<short, 256> kSingleCharacterTokens = single_character_tokens();

constexpr size_t longest_token() {
  size_t longest = 0;
  for (const Replacement& replacement : kReplacements) {
    longest = std::max(longest, replacement.find.size());
  }
  return longest;
}
constexpr size_t kLongestToken = longest_token();

const KeyAction* group_action(std::string_view group) {
  for (const Replacement& replacement : kReplacements) {
    if (replacement.find == group) return &replacement.action;
  }
  return nullptr;
}

void append_plain(KeyActions& actions, char c) {
  if (const auto action = plain_character_action(static_cast<unsigned char>(c))) {
    actions.push_back(*action);
  }
}

void append_plain(KeyActions& actions, std::string_view text) {
  for (char c : text) append_plain(actions, c);
}

KeyActions translate_direct(std::string_view key_sequence) {
  KeyActions actions;
  size_t from = 0;
  for (size_t at = key_sequence.find(kDirect); at != std::string_view::npos;
       at = key_sequence.find(kDirect, from)) {
    append_plain(actions, key_sequence.substr(from, at - from));
    from = at + kDirect.size();
  }
  append_plain(actions, key_sequence.substr(from));
  return actions;
}

}  // namespace

// The replacements are applied in the table's order, each to every
// occurrence, and text that one of them produced is never matched again. One
// pass from left to right gives the same actions, because a token longer
// than a character is a group "{...}" with no brace inside: two groups never
// overlap, only one can start at a given place (it ends at the first "}"),
// and every group comes in the table before each one-character token it
// holds ("{F1}" before "1"), while "{" and "}" come last. The test of the
// table keeps that true.
//
// A "}" is looked for only as far as the longest token reaches, so a line of
// braces costs no more than any other.
KeyActions translate_key_sequence(std::string_view key_sequence) {
  if (key_sequence.find(kDirect) != std::string_view::npos) return translate_direct(key_sequence);

  KeyActions actions;
  actions.reserve(key_sequence.size());
  for (size_t at = 0; at < key_sequence.size();) {
    const char c = key_sequence[at];
    if (c == '{') {
      const std::string_view reach = key_sequence.substr(at, kLongestToken);
      const size_t close = reach.find('}', 1);
      if (close != std::string_view::npos) {
        if (const KeyAction* action = group_action(reach.substr(0, close + 1))) {
          actions.push_back(*action);
          at += close + 1;
          continue;
        }
      }
    }
    if (const short token = kSingleCharacterTokens[static_cast<unsigned char>(c)]; token >= 0) {
      actions.push_back(kReplacements[token].action);
    } else {
      append_plain(actions, c);
    }
    ++at;
  }
  return actions;
}

std::vector<std::string_view> key_sequence_tokens() {
  std::vector<std::string_view> tokens;
  for (const Replacement& replacement : kReplacements) tokens.push_back(replacement.find);
  tokens.push_back(kDirect);
  return tokens;
}

}  // namespace tavrin
