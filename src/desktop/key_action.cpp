#include "desktop/key_action.h"

#include "base/code_page.h"

namespace tavrin {

std::optional<KeyAction> plain_character_action(unsigned char code) {
  using Kind = KeyAction::Kind;
  switch (code) {
    case ' ':
      return KeyAction{Kind::Press, {NamedKey::Space}};
    case '\r':
      return KeyAction{Kind::Press, {NamedKey::Enter}};
    case '\t':
      return KeyAction{Kind::Press, {NamedKey::Tab}};
    case '\b':
      return KeyAction{Kind::Press, {NamedKey::Backspace}};
    case 27:
      return KeyAction{Kind::Press, {NamedKey::Escape}};
  }
  if (code >= '0' && code <= '9') {
    const auto keypad = static_cast<int>(NamedKey::Keypad0) + (code - '0');
    return KeyAction{Kind::Press, {static_cast<NamedKey>(keypad)}};
  }
  const char32_t character = cp1252_to_unicode(code);
  if (character < 0x20 || (character >= 0x7F && character <= 0x9F)) return std::nullopt;
  return KeyAction{Kind::Press, {NamedKey::NoKey, character}};
}

}  // namespace tavrin
