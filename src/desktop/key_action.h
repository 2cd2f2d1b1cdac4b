#pragma once

#include <string>
#include <vector>

namespace tavrin {

// One step of a translated key sequence. Produced actions are kept apart from
// the characters of the sequence, so a character of code 251 to 255 (such as
// "ü") is typed as itself and never taken for a key action.
struct KeyAction {
  enum class Kind {
    Plain,         // type the character `code`
    Press,         // press and release the virtual key `code`
    Hold,          // 19 to 23: a pause; other keys: down until the next key action
    ShiftedPress,  // press and release the virtual key `code` while Shift is held
    KeyUp,         // release the virtual key `code`
    KeyDown,       // press the virtual key `code` without releasing it
  };
  Kind kind = Kind::Plain;
  unsigned char code = 0;
  // For a key that the sequence wrote as a character ("-", "%", a digit):
  // that character, which is what must arrive whatever the keymap.
  unsigned char character = 0;
  bool operator==(const KeyAction&) const = default;
};

using KeyActions = std::vector<KeyAction>;

// Virtual-key codes the key language names.
namespace vk {
inline constexpr unsigned char kBackspace = 8;
inline constexpr unsigned char kTab = 9;
inline constexpr unsigned char kEnter = 13;
inline constexpr unsigned char kShift = 16;
inline constexpr unsigned char kCtrl = 17;
inline constexpr unsigned char kAlt = 18;
inline constexpr unsigned char kCapsLock = 20;
inline constexpr unsigned char kEscape = 27;
inline constexpr unsigned char kSpace = 32;
inline constexpr unsigned char kNumLock = 144;
}  // namespace vk

// Hold operands 19 to 23 are pauses of these lengths, in seconds.
inline constexpr unsigned char kFirstPauseOperand = 19;
inline constexpr double kPauseSeconds[] = {0.01, 0.1, 0.5, 1, 2};

inline bool is_pause(const KeyAction& action) {
  return action.kind == KeyAction::Kind::Hold && action.code >= kFirstPauseOperand &&
         action.code < kFirstPauseOperand + std::size(kPauseSeconds);
}

}  // namespace tavrin
