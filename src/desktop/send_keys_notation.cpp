#include "desktop/send_keys_notation.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace tavrin {
namespace {

using Kind = KeyAction::Kind;

struct KeyName {
  std::string_view name;
  NamedKey key;
};

constexpr KeyName kKeyNames[] = {
    {"BACKSPACE", NamedKey::Backspace},
    {"BS", NamedKey::Backspace},
    {"BKSP", NamedKey::Backspace},
    {"BREAK", NamedKey::Break},
    {"CAPSLOCK", NamedKey::CapsLock},
    {"DELETE", NamedKey::Delete},
    {"DEL", NamedKey::Delete},
    {"DOWN", NamedKey::Down},
    {"END", NamedKey::End},
    {"ENTER", NamedKey::Enter},
    {"ESC", NamedKey::Escape},
    {"HELP", NamedKey::Help},
    {"HOME", NamedKey::Home},
    {"INSERT", NamedKey::Insert},
    {"INS", NamedKey::Insert},
    {"LEFT", NamedKey::Left},
    {"NUMLOCK", NamedKey::NumLock},
    {"PGDN", NamedKey::PageDown},
    {"PGUP", NamedKey::PageUp},
    {"PRTSC", NamedKey::PrintScreen},
    {"RIGHT", NamedKey::Right},
    {"SCROLLLOCK", NamedKey::ScrollLock},
    {"TAB", NamedKey::Tab},
    {"UP", NamedKey::Up},
    {"ADD", NamedKey::KeypadAdd},
    {"SUBTRACT", NamedKey::KeypadSubtract},
    {"MULTIPLY", NamedKey::KeypadMultiply},
    {"DIVIDE", NamedKey::KeypadDivide},
};
constexpr int kFunctionKeys = 16;

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

std::optional<NamedKey> key_named(std::string_view name) {
  const std::string wanted = upper(name);
  for (const KeyName& key : kKeyNames) {
    if (key.name == wanted) return key.key;
  }
  for (int n = 1; n <= kFunctionKeys; ++n) {
    if (wanted == "F" + std::to_string(n)) {
      return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + n - 1);
    }
  }
  return std::nullopt;
}

std::optional<int> repeat_count(std::string_view digits) {
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      })) {
    return std::nullopt;
  }
  int count = 0;
  for (char c : digits) count = std::min(count * 10 + (c - '0'), kMaxSendKeysRepeat);
  return count;
}

// Digits are the characters they are here, not keypad keys.
std::optional<KeyAction> character_action(unsigned char c) {
  if (c >= '0' && c <= '9') return KeyAction{Kind::Press, {NamedKey::NoKey, c}};
  return plain_character_action(c);
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  KeyActions parse() {
    while (at_ < text_.size()) unit();
    return std::move(actions_);
  }

 private:
  // One key, one brace group or one parenthesised group, with the modifiers
  // written before it held around it.
  void unit() {
    std::string modifiers;
    while (at_ < text_.size() && is_modifier(text_[at_])) modifiers += text_[at_++];
    if (at_ >= text_.size()) return;  // modifiers with nothing to hold them over
    for (char m : modifiers) actions_.push_back({Kind::KeyDown, {modifier_key(m)}});
    const char c = text_[at_++];
    if (c == '(') {
      while (at_ < text_.size() && text_[at_] != ')') unit();
      if (at_ < text_.size()) ++at_;
    } else if (c == '{') {
      brace_group();
    } else if (c == '~') {
      actions_.push_back({Kind::Press, {NamedKey::Enter}});
    } else {
      add(character_action(static_cast<unsigned char>(c)));
    }
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) {
      actions_.push_back({Kind::KeyUp, {modifier_key(*m)}});
    }
  }

  // After "{": the first character may itself be "}", as in "{}}".
  void brace_group() {
    const size_t open = at_ - 1;
    const size_t close = text_.find('}', at_ + 1);
    if (at_ >= text_.size() || close == std::string_view::npos) return type_literally(open);
    const std::string_view inside = text_.substr(at_, close - at_);
    std::string_view name = inside;
    int count = 1;
    if (const size_t blank = inside.rfind(' '); blank != std::string_view::npos && blank > 0) {
      if (const auto repeat = repeat_count(inside.substr(blank + 1))) {
        name = inside.substr(0, blank);
        count = *repeat;
      }
    }
    std::optional<KeyAction> action;
    if (name.size() == 1) {
      action = character_action(static_cast<unsigned char>(name[0]));  // none: types nothing
    } else if (const auto key = key_named(name)) {
      action = KeyAction{Kind::Press, {*key}};
    } else {
      return type_literally(open, close + 1);
    }
    if (action) actions_.insert(actions_.end(), count, *action);
    at_ = close + 1;
  }

  void type_literally(size_t from, size_t to = std::string_view::npos) {
    to = std::min(to, text_.size());
    for (size_t i = from; i < to; ++i) {
      add(plain_character_action(static_cast<unsigned char>(text_[i])));
    }
    at_ = to;
  }

  void add(const std::optional<KeyAction>& action) {
    if (action) actions_.push_back(*action);
  }

  static bool is_modifier(char c) { return c == '+' || c == '^' || c == '%'; }
  static NamedKey modifier_key(char c) {
    return c == '+' ? NamedKey::Shift : c == '^' ? NamedKey::Ctrl : NamedKey::Alt;
  }

  std::string_view text_;
  size_t at_ = 0;
  KeyActions actions_;
};

}  // namespace

KeyActions parse_send_keys(std::string_view text) { return Parser(text).parse(); }

}  // namespace tavrin
