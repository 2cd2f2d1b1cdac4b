#include "desktop/key_action_player.h"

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

// The virtual keys 96 to 105: the keypad digits.
int keypad_digit(unsigned char digit) { return 96 + (digit - '0'); }

// Control characters other than those with keys of their own type nothing.
bool is_typeable(char32_t character) {
  return character >= 0x20 && !(character >= 0x7F && character <= 0x9F);
}

}  // namespace

KeyActionPlayer::KeyActionPlayer(Desktop& desktop, EventLoop& loop, const WaitGuard& guard,
                                 KeyboardLayout layout, const std::string& char_delay)
    : desktop_(desktop),
      loop_(loop),
      guard_(guard),
      layout_(layout),
      scan_codes_(layout),
      char_delay_(char_delay) {}

Task KeyActionPlayer::play(const KeyActions& actions) {
  for (const KeyAction& action : actions) {
    co_await play_one(action);
    if (action.kind != Kind::Hold) release(held_);
  }
  release(held_);
  release(key_down_);
}

// A key is never down longer than the line's waits last in all: at most
// three character delays an action (Shift, key, Shift) and the pauses.
LinePlan KeyActionPlayer::plan(const KeyActions& actions, const std::string& char_delay) {
  LinePlan plan;
  plan.virtual_keys.push_back(vk::kShift);
  const double delay = std::max(read_number(char_delay), 0.0);
  for (const KeyAction& action : actions) {
    if (is_pause(action)) {
      plan.longest_hold += kPauseSeconds[action.code - kFirstPauseOperand];
      continue;
    }
    plan.longest_hold += action.kind == Kind::Hold ? 0 : 3 * delay;
    if (action.kind != Kind::Plain) {
      plan.virtual_keys.push_back(action.code);
      if (action.character != 0) plan.characters += action.character;
      continue;
    }
    const unsigned char c = action.code;
    if (c >= 'a' && c <= 'z') {
      plan.virtual_keys.push_back(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      plan.virtual_keys.push_back(c);
    } else if (is_digit_key(c)) {
      plan.virtual_keys.push_back(keypad_digit(c));
      continue;
    } else if (const size_t digit = kUsShiftedDigits.find(static_cast<char>(c));
               digit != std::string_view::npos) {
      plan.virtual_keys.push_back(static_cast<int>('0' + digit));
    } else if (c == vk::kSpace || c == vk::kEnter || c == vk::kTab || c == vk::kBackspace ||
               c == vk::kEscape) {
      plan.virtual_keys.push_back(c);
    }
    const char32_t unicode = cp1252_to_unicode(c);
    if (is_typeable(unicode)) plan.characters += unicode;
  }
  return plan;
}

Task KeyActionPlayer::play_one(const KeyAction& action) {
  const unsigned char c = action.code;
  switch (action.kind) {
    case Kind::Plain:
      co_await type_plain(c);
      break;
    case Kind::Press:
      if (layout_ == KeyboardLayout::Azerty && is_digit_key(c)) {
        co_await tap_shifted(virtual_key(c, action.character));  // AZERTY digits take Shift
      } else {
        co_await tap(virtual_key(c, action.character));
      }
      break;
    case Kind::ShiftedPress:
      co_await tap_shifted(virtual_key(c, action.character));
      break;
    case Kind::KeyDown:
      down(virtual_key(c));
      co_await wait_char_delay();
      key_down_.push_back(virtual_key(c));
      break;
    case Kind::KeyUp:
      up(virtual_key(c));
      co_await wait_char_delay();
      std::erase_if(key_down_, [c](const Key& key) { return key.virtual_key == c; });
      break;
    case Kind::Hold:
      if (is_pause(action)) {
        co_await loop_.sleep(kPauseSeconds[c - kFirstPauseOperand], guard_);
      } else {
        down(virtual_key(c));
        held_.push_back(virtual_key(c));
      }
      break;
  }
}

Task KeyActionPlayer::type_plain(unsigned char character) {
  if (character >= 'a' && character <= 'z')
    co_return co_await tap(character_key(character - 'a' + 'A'));
  if (character >= 'A' && character <= 'Z')
    co_return co_await tap_shifted(character_key(character));
  if (const size_t digit = kUsShiftedDigits.find(static_cast<char>(character));
      digit != std::string_view::npos) {
    co_return co_await type_shifted_digit_symbol(character, digit);
  }
  switch (character) {
    case vk::kSpace:
    case vk::kEnter:
    case vk::kTab:
    case vk::kBackspace:
    case vk::kEscape:
      co_return co_await tap(character_key(character));
  }
  // Digits reach here only from a "{DIRECT}" sequence: the keypad digit keys,
  // which type digits in every layout.
  if (is_digit_key(character)) {
    co_return co_await tap(
        {keypad_digit(character), scan_codes_.lookup(character, ScanLookup::Character)});
  }
  const char32_t unicode = cp1252_to_unicode(character);
  if (is_typeable(unicode)) desktop_.type_character(unicode);
}

Task KeyActionPlayer::type_shifted_digit_symbol(unsigned char symbol, size_t digit) {
  if (!layout_types_with_shifted_digit(layout_, symbol)) {
    desktop_.type_character(symbol);
    co_return;
  }
  const int shifted_digit_scan = scan_codes_.lookup(symbol, ScanLookup::ShiftedDigit);
  co_await tap_shifted({static_cast<int>('0' + digit), shifted_digit_scan, symbol});
}

Task KeyActionPlayer::tap(Key key) {
  down(key);
  co_await wait_char_delay();
  up(key);
}

Task KeyActionPlayer::tap_shifted(Key key) {
  const Key shift{vk::kShift, ScanCodeTable::kShift};
  down(shift);
  co_await wait_char_delay();
  co_await tap(key);
  co_await wait_char_delay();
  up(shift);
}

void KeyActionPlayer::down(Key key) {
  desktop_.send_key({key.virtual_key, key.scan_code, KeyDirection::Down, key.character});
}

void KeyActionPlayer::up(Key key) {
  desktop_.send_key({key.virtual_key, key.scan_code, KeyDirection::Up, key.character});
}

Sleep KeyActionPlayer::wait_char_delay() { return loop_.sleep(read_number(char_delay_), guard_); }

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
