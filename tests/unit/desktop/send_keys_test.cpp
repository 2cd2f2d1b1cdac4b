#include <gtest/gtest.h>

#include "desktop/key_sender.h"
#include "desktop/send_keys_notation.h"
#include "key_events.h"
#include "recording_desktop.h"
#include "virtual_event_loop.h"

namespace tavrin::testing {
namespace {

class SendKeysPath : public ::testing::Test {
 protected:
  SendKeysPath() { desktop.num_lock = true; }

  Events sent(const std::string& text, bool wait = true) {
    desktop.clear_events();
    loop.finish(sender.send_keys(text, wait));
    return desktop.events();
  }

  VirtualEventLoop loop;
  RecordingDesktop desktop{&loop};
  KeyboardSettings settings;
  KeySender sender{desktop, loop, settings};
};

struct NotationCase {
  const char* name;
  std::string text;
  Events expected;
};

class SendKeysNotation : public SendKeysPath, public ::testing::WithParamInterface<NotationCase> {};

TEST_P(SendKeysNotation, TypesTheseKeyEvents) {
  EXPECT_EQ(sent(GetParam().text), GetParam().expected);
}

const Events kShiftDown = down(16, 0x2A);
const Events kShiftUp = up(16, 0x2A);

INSTANTIATE_TEST_SUITE_P(
    Notation, SendKeysNotation,
    ::testing::Values(
        NotationCase{"ShiftOneLetterThenEnter", "+hi~",
                     kShiftDown + tap(72, 0x23) + kShiftUp + tap(73, 0x17) + tap(13, 0x1C)},
        NotationCase{"ParenthesesHoldTheModifier", "^(ab)c",
                     down(17, 0x1D) + tap(65, 0x1E) + tap(66, 0x30) + up(17, 0x1D) + tap(67, 0x2E)},
        NotationCase{"ModifiersCombine", "+^{F5}",
                     kShiftDown + down(17, 0x1D) + tap(116, 0x3F) + up(17, 0x1D) + kShiftUp},
        NotationCase{"KeyNameWithRepeatCount", "{LEFT 3}",
                     tap(37, 0x4B) + tap(37, 0x4B) + tap(37, 0x4B)},
        NotationCase{"KeyNamesInAnyCase", "{enter}{Tab}", tap(13, 0x1C) + tap(9, 0x0F)},
        NotationCase{"BracedSpecialCharacters", "{+}{^}{%}{~}{(}{)}{{}{}}",
                     character('+') + shifted(54, 0x07) + shifted(53, 0x06) + character('~') +
                         shifted(57, 0x0A) + shifted(48, 0x0B) + character('{') + character('}')},
        NotationCase{"CharacterRepeated", "{x 2}", tap(88, 0x2D) + tap(88, 0x2D)},
        NotationCase{"UpperCaseLetterWithShift", "A", shifted(65, 0x1E)},
        NotationCase{"UnknownKeyNameTypedAsText", "{NO}",
                     character('{') + shifted(78, 0x31) + shifted(79, 0x18) + character('}')},
        NotationCase{"OpenBraceTypedAsText", "a{b", tap(65, 0x1E) + character('{') + tap(66, 0x30)},
        NotationCase{"TrailingModifierIgnored", "a+", tap(65, 0x1E)}),
    [](const auto& info) { return info.param.name; });

TEST(SendKeysRepeat, HugeCountIsCapped) {
  EXPECT_EQ(parse_send_keys("{LEFT 99999999999999}").size(),
            static_cast<size_t>(kMaxSendKeysRepeat));
}

TEST_F(SendKeysPath, UpperReleasesShiftFirstAndTypesCapitals) {
  settings.upper = true;
  EXPECT_EQ(sent("a\xE9"), up(16, 0x00) + shifted(65, 0x1E) + character(0xC9));
}

TEST_F(SendKeysPath, WaitFlagWaitsForTheKeysToBeProcessed) {
  sent("a", false);
  EXPECT_EQ(desktop.syncs, 0);
  sent("a", true);
  EXPECT_EQ(desktop.syncs, 1);
}

TEST_F(SendKeysPath, AzertyDigitsTypeDigits) {
  settings.layout = KeyboardLayout::Azerty;
  EXPECT_EQ(sent("1"), shifted(49, 0x4F));
}

TEST_F(SendKeysPath, CapsLockIsOffWhileTyping) {
  desktop.caps_lock = true;
  EXPECT_EQ(sent("a"), tap(20, 0x3A) + tap(65, 0x1E) + tap(20, 0x3A));
}

}  // namespace
}  // namespace tavrin::testing
