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

using enum NamedKey;

INSTANTIATE_TEST_SUITE_P(
    Notation, SendKeysNotation,
    ::testing::Values(
        NotationCase{"ShiftOneLetterThenEnter", "+hi~",
                     down(Shift) + characters(U"h") + up(Shift) + characters(U"i") + tap(Enter)},
        NotationCase{"ParenthesesHoldTheModifier", "^(ab)c",
                     down(Ctrl) + characters(U"ab") + up(Ctrl) + characters(U"c")},
        NotationCase{"ModifiersCombine", "+^{F5}",
                     down(Shift) + down(Ctrl) + tap(F5) + up(Ctrl) + up(Shift)},
        NotationCase{"KeyNameWithRepeatCount", "{LEFT 3}", tap(Left) + tap(Left) + tap(Left)},
        NotationCase{"KeyNamesInAnyCase", "{enter}{Tab}{f16}{Add}",
                     tap(Enter) + tap(Tab) + tap(F16) + tap(KeypadAdd)},
        NotationCase{"BracedSpecialCharacters", "{+}{^}{%}{~}{(}{)}{{}{}}",
                     characters(U"+^%~(){}")},
        NotationCase{"CharacterRepeated", "{x 2}", characters(U"xx")},
        NotationCase{"DigitsAreCharacters", "19", characters(U"19")},
        NotationCase{"UpperCaseLetterIsItsCharacter", "A", characters(U"A")},
        NotationCase{"UnknownKeyNameTypedAsText", "{NO}", characters(U"{NO}")},
        NotationCase{"OpenBraceTypedAsText", "a{b", characters(U"a{b")},
        NotationCase{"TrailingModifierIgnored", "a+", characters(U"a")}),
    [](const auto& info) { return info.param.name; });

TEST(SendKeysRepeat, HugeCountIsCapped) {
  EXPECT_EQ(parse_send_keys("{LEFT 99999999999999}").size(),
            static_cast<size_t>(kMaxSendKeysRepeat));
}

TEST_F(SendKeysPath, UpperReleasesShiftFirstAndTypesCapitals) {
  settings.upper = true;
  EXPECT_EQ(sent("a\xE9"), up(Shift) + characters(U"A\u00C9"));
}

TEST_F(SendKeysPath, WaitFlagWaitsForTheKeysToBeProcessed) {
  sent("a", false);
  EXPECT_EQ(desktop.syncs, 0);
  sent("a", true);
  EXPECT_EQ(desktop.syncs, 1);
}

TEST_F(SendKeysPath, CapsLockIsOffWhileTyping) {
  desktop.caps_lock = true;
  EXPECT_EQ(sent("a"), tap(CapsLock) + characters(U"a") + tap(CapsLock));
}

}  // namespace
}  // namespace tavrin::testing
