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

// Applied in this order, each to every occurrence in the whole sequence. A
// token that stands for a character carries it: the key named is how the
// character is typed on a US keyboard, the character is what must arrive.
constexpr Replacement kReplacements[] = {
    {"{+}", {Kind::Press, 107, '+'}},
    {"+", {Kind::Press, 107, '+'}},
    {"{%}", {Kind::ShiftedPress, 53, '%'}},
    {"{^}", {Kind::ShiftedPress, 54, '^'}},
    {"{SHIFT}", {Kind::Hold, 16}},
    {"{CTRL}", {Kind::Hold, 17}},
    {"{ALT}", {Kind::Hold, 18}},
    {"{PAUSE.01SEC}", {Kind::Hold, 19}},
    {"{PAUSE.1SEC}", {Kind::Hold, 20}},
    {"{PAUSE.5SEC}", {Kind::Hold, 21}},
    {"{PAUSE1SEC}", {Kind::Hold, 22}},
    {"{PAUSE2SEC}", {Kind::Hold, 23}},
    {"{SHIFT_DOWN}", {Kind::KeyDown, 16}},
    {"{CTRL_DOWN}", {Kind::KeyDown, 17}},
    {"{ALT_DOWN}", {Kind::KeyDown, 18}},
    {"{SHIFT_UP}", {Kind::KeyUp, 16}},
    {"{CTRL_UP}", {Kind::KeyUp, 17}},
    {"{ALT_UP}", {Kind::KeyUp, 18}},
    {"{F1}", {Kind::Press, 112}},
    {"{F2}", {Kind::Press, 113}},
    {"{F3}", {Kind::Press, 114}},
    {"{F4}", {Kind::Press, 115}},
    {"{F5}", {Kind::Press, 116}},
    {"{F6}", {Kind::Press, 117}},
    {"{F7}", {Kind::Press, 118}},
    {"{F8}", {Kind::Press, 119}},
    {"{F9}", {Kind::Press, 120}},
    {"{F10}", {Kind::Press, 121}},
    {"{F11}", {Kind::Press, 122}},
    {"{F12}", {Kind::Press, 123}},
    {"{HOME}", {Kind::Press, 36}},
    {"{END}", {Kind::Press, 35}},
    {"{UP}", {Kind::Press, 38}},
    {"{DOWN}", {Kind::Press, 40}},
    {"{LEFT}", {Kind::Press, 37}},
    {"{RIGHT}", {Kind::Press, 39}},
    {"{ESC}", {Kind::Press, 27}},
    {"{PRTSC}", {Kind::Press, 44}},
    {"{PGUP}", {Kind::Press, 33}},
    {"{PGDN}", {Kind::Press, 34}},
    {"{ENTER}", {Kind::Press, 13}},
    {"~", {Kind::Press, 13}},
    {"{BACKSPACE}", {Kind::Press, 8}},
    {"{BS}", {Kind::Press, 8}},
    {"{BKSP}", {Kind::Press, 8}},
    {"{TAB}", {Kind::Press, 9}},
    {"*", {Kind::Press, 106, '*'}},
    {"-", {Kind::Press, 109, '-'}},
    {".", {Kind::Press, 110, '.'}},
    {",", {Kind::Press, 188, ','}},
    {"{COMMA}", {Kind::Press, 188, ','}},
    {"/", {Kind::Press, 111, '/'}},
    {"{PLUS}", {Kind::Press, 107, '+'}},
    {"{INSERT}", {Kind::Press, 45}},
    {"{INS}", {Kind::Press, 45}},
    {"[", {Kind::Press, 219, '['}},
    {"]", {Kind::Press, 221, ']'}},
    {"<", {Kind::ShiftedPress, 188, '<'}},
    {">", {Kind::ShiftedPress, 190, '>'}},
    {"=", {Kind::Press, 187, '='}},
    {";", {Kind::Press, 186, ';'}},
    {":", {Kind::ShiftedPress, 186, ':'}},
    {"?", {Kind::ShiftedPress, 191, '?'}},
    {"0", {Kind::Press, 48, '0'}},
    {"1", {Kind::Press, 49, '1'}},
    {"2", {Kind::Press, 50, '2'}},
    {"3", {Kind::Press, 51, '3'}},
    {"4", {Kind::Press, 52, '4'}},
    {"5", {Kind::Press, 53, '5'}},
    {"6", {Kind::Press, 54, '6'}},
    {"7", {Kind::Press, 55, '7'}},
    {"8", {Kind::Press, 56, '8'}},
    {"9", {Kind::Press, 57, '9'}},
    {"{DELETE}", {Kind::Press, 46}},
    {"{DEL}", {Kind::Press, 46}},
    {"{NUMLOCK}", {Kind::Press, 144}},
    {"{CAPSLOCK}", {Kind::Press, 20}},
    {"{SCROLLLOCK}", {Kind::Hold, 145}},
    {"{HELP}", {Kind::Press, 112}},
    {"{PERCENT}", {Kind::ShiftedPress, 53, '%'}},
    {"{ACCENTC}", {Kind::ShiftedPress, 54, '^'}},
    {"{", {Kind::ShiftedPress, 219, '{'}},
    {"}", {Kind::ShiftedPress, 221, '}'}},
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
  for (char c : text) actions.push_back({Kind::Plain, static_cast<unsigned char>(c)});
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
