#include "keyboard/key_action_player.h"

#include <algorithm>
#include <string_view>

#include "base/code_page.h"
#include "core/notation.h"

namespace tavrin {
namespace {

using Kind = KeyAction::Kind;

// The symbol each top-row digit key types with Shift on a US keyboard.
constexpr std::string_view kUsShiftedDigits = ")!@#$%^&*(";

// Which of those symbols the layout also types as Shift with that digit key;
// the others are typed as themselves, since Shift with the digit key gives
// another character there (a digit on AZERTY, '"' or '§' on QWERTZ).
bool layout_types_with_shifted_digit(KeyboardLayout layout, unsigned char symbol) {
  switch (layout) {
    case KeyboardLayout::Qwerty:
      return true;
    case KeyboardLayout::Qwertz:
      return symbol == '!' || symbol == '$' || symbol == '%';
    case KeyboardLayout::Azerty:
      return false;
  }
  return false;
}

bool is_digit_key(unsigned char code) { return code >= '0' && code <= '9'; }

// Control characters other than those with keys of their own type nothing.
bool is_typeable(char32_t character) {
  return character >= 0x20 && !(character >= 0x7F && character <= 0x9F);
}

}  // namespace

KeyActionPlayer::KeyActionPlayer(Desktop& desktop, EventLoop& loop, KeyboardLayout layout,
                                 const std::string& char_delay)
    : desktop_(desktop),
      loop_(loop),
      layout_(layout),
      scan_codes_(layout),
      char_delay_(char_delay) {}

void KeyActionPlayer::play(const KeyActions& actions) {
  for (const KeyAction& action : actions) {
    play_one(action);
    if (action.kind != Kind::Hold) release(held_);
  }
  release(held_);
  release(key_down_);
}

std::u32string KeyActionPlayer::characters_typed(const KeyActions& actions) {
  std::u32string characters;
  for (const KeyAction& action : actions) {
    if (action.character != 0) {
      characters += action.character;
    } else if (action.kind == Kind::Plain) {
      const char32_t unicode = cp1252_to_unicode(action.code);
      if (is_typeable(unicode)) characters += unicode;
    }
  }
  return characters;
}

void KeyActionPlayer::play_one(const KeyAction& action) {
  const unsigned char c = action.code;
  switch (action.kind) {
    case Kind::Plain:
      type_plain(c);
      break;
    case Kind::Press:
      if (layout_ == KeyboardLayout::Azerty && is_digit_key(c)) {
        tap_shifted(virtual_key(c, action.character));  // AZERTY types its digits with Shift
      } else {
        tap(virtual_key(c, action.character));
      }
      break;
    case Kind::ShiftedPress:
      tap_shifted(virtual_key(c, action.character));
      break;
    case Kind::KeyDown:
      down(virtual_key(c));
      wait_char_delay();
      key_down_.push_back(virtual_key(c));
      break;
    case Kind::KeyUp:
      up(virtual_key(c));
      wait_char_delay();
      std::erase_if(key_down_, [c](const Key& key) { return key.virtual_key == c; });
      break;
    case Kind::Hold:
      if (is_pause(action)) {
        loop_.pause(kPauseSeconds[c - kFirstPauseOperand]);
      } else {
        down(virtual_key(c));
        held_.push_back(virtual_key(c));
      }
      break;
  }
}

void KeyActionPlayer::type_plain(unsigned char character) {
  if (character >= 'a' && character <= 'z') return tap(character_key(character - 'a' + 'A'));
  if (character >= 'A' && character <= 'Z') return tap_shifted(character_key(character));
  if (const size_t digit = kUsShiftedDigits.find(static_cast<char>(character));
      digit != std::string_view::npos) {
    return type_shifted_digit_symbol(character, digit);
  }
  switch (character) {
    case vk::kSpace:
    case vk::kEnter:
    case vk::kTab:
    case vk::kBackspace:
    case vk::kEscape:
      return tap(character_key(character));
  }
  // Digits reach here only from a "{DIRECT}" sequence: the digit key, no Shift.
  if (is_digit_key(character)) return tap(character_key(character));
  const char32_t unicode = cp1252_to_unicode(character);
  if (is_typeable(unicode)) desktop_.type_character(unicode);
}

void KeyActionPlayer::type_shifted_digit_symbol(unsigned char symbol, size_t digit) {
  if (!layout_types_with_shifted_digit(layout_, symbol)) {
    desktop_.type_character(symbol);
    return;
  }
  const int shifted_digit_scan = scan_codes_.lookup(symbol, ScanLookup::ShiftedDigit);
  tap_shifted({static_cast<int>('0' + digit), shifted_digit_scan, symbol});
}

void KeyActionPlayer::tap(Key key) {
  down(key);
  wait_char_delay();
  up(key);
}

void KeyActionPlayer::tap_shifted(Key key) {
  const Key shift{vk::kShift, ScanCodeTable::kShift};
  down(shift);
  wait_char_delay();
  tap(key);
  wait_char_delay();
  up(shift);
}

void KeyActionPlayer::down(Key key) {
  desktop_.send_key({key.virtual_key, key.scan_code, KeyDirection::Down, key.character});
}

void KeyActionPlayer::up(Key key) {
  desktop_.send_key({key.virtual_key, key.scan_code, KeyDirection::Up, key.character});
}

void KeyActionPlayer::wait_char_delay() {
  const double seconds = read_number(char_delay_);
  if (seconds > 0) loop_.pause(seconds);
}

// In the order the keys went down, without waits; a release carries the scan
// code of its press.
void KeyActionPlayer::release(std::vector<Key>& keys) {
  for (const Key& key : keys) up(key);
  keys.clear();
}

KeyActionPlayer::Key KeyActionPlayer::virtual_key(unsigned char code,
                                                  unsigned char character) const {
  return {code, scan_codes_.lookup(code, ScanLookup::VirtualKey), character};
}

KeyActionPlayer::Key KeyActionPlayer::character_key(unsigned char code) const {
  return {code, scan_codes_.lookup(code, ScanLookup::Character)};
}

}  // namespace tavrin
