#include "desktop/key_sequence_translation.h"

#include <string>
#include <variant>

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

const Replacement kReplacements[] = {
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

// The sequence while it is being translated: stretches of its own text that
// no replacement has matched yet, and the actions produced so far.
using Piece = std::variant<std::string, KeyAction>;

std::vector<Piece> replace_everywhere(const std::vector<Piece>& pieces, const Replacement& r) {
  std::vector<Piece> result;
  result.reserve(pieces.size());
  for (const Piece& piece : pieces) {
    const std::string* text = std::get_if<std::string>(&piece);
    if (!text || text->find(r.find) == std::string::npos) {
      result.push_back(piece);
      continue;
    }
    size_t from = 0;
    for (size_t at = text->find(r.find); at != std::string::npos; at = text->find(r.find, from)) {
      if (at > from) result.emplace_back(text->substr(from, at - from));
      result.emplace_back(r.action);
      from = at + r.find.size();
    }
    if (from < text->size()) result.emplace_back(text->substr(from));
  }
  return result;
}

void append_plain(KeyActions& actions, std::string_view text) {
  for (char c : text) {
    if (const auto action = plain_character_action(static_cast<unsigned char>(c))) {
      actions.push_back(*action);
    }
  }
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

KeyActions translate_key_sequence(std::string_view key_sequence) {
  if (key_sequence.find(kDirect) != std::string_view::npos) return translate_direct(key_sequence);

  std::vector<Piece> pieces{std::string(key_sequence)};
  for (const Replacement& replacement : kReplacements) {
    pieces = replace_everywhere(pieces, replacement);
  }
  KeyActions actions;
  for (const Piece& piece : pieces) {
    if (const auto* text = std::get_if<std::string>(&piece)) {
      append_plain(actions, *text);
    } else {
      actions.push_back(std::get<KeyAction>(piece));
    }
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
