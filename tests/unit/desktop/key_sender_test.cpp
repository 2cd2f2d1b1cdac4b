#include "desktop/key_sender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "case_name.h"
#include "key_events.h"
#include "recording_desktop.h"
#include "virtual_event_loop.h"

namespace tavrin::testing {
namespace {

class KeySenderTest : public ::testing::Test {
 protected:
  KeySenderTest() {
    desktop.set_foreground(desktop.add_window("Notepad"));
    desktop.num_lock = true;  // already as typing wants it: no lock presses
  }

  Events typed(const std::string& key_sequence) {
    desktop.clear_events();
    loop.finish(sender.type(key_sequence));
    return desktop.events();
  }

  VirtualEventLoop loop;
  RecordingDesktop desktop{&loop};
  KeyboardSettings settings;
  KeySender sender{desktop, loop, settings};
};

struct SequenceCase {
  const char* name;
  std::string key_sequence;
  KeyboardLayout layout;
  Events expected;
};

class KeySequenceEvents : public KeySenderTest,
                          public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(KeySequenceEvents, SendsExactlyTheseKeyEvents) {
  settings.layout = GetParam().layout;
  EXPECT_EQ(typed(GetParam().key_sequence), GetParam().expected);
}

constexpr auto kQwerty = KeyboardLayout::Qwerty;
constexpr auto kAzerty = KeyboardLayout::Azerty;
constexpr auto kQwertz = KeyboardLayout::Qwertz;

INSTANTIATE_TEST_SUITE_P(
    KeyLanguage, KeySequenceEvents,
    ::testing::Values(
        SequenceCase{"CtrlC", "{CTRL}c", kQwerty, down(17, 0x1D) + tap(67, 0x2E) + up(17, 0x1D)},
        SequenceCase{"CtrlAltDel", "{CTRL}{ALT}{DEL}", kQwerty,
                     down(17, 0x1D) + down(18, 0x38) + tap(46, 0x53) + up(17, 0x1D) + up(18, 0x38)},
        SequenceCase{"ShiftDownOverThreeLetters", "{SHIFT_DOWN}abc{SHIFT_UP}", kQwerty,
                     down(16, 0x2A) + tap(65, 0x1E) + tap(66, 0x30) + tap(67, 0x2E) + up(16, 0x2A)},
        SequenceCase{"ShiftHeldForOneLetter", "{SHIFT}ab", kQwerty,
                     down(16, 0x2A) + tap(65, 0x1E) + up(16, 0x2A) + tap(66, 0x30)},
        SequenceCase{"AzertyDigitsWithShift", "123", kAzerty,
                     shifted(49, 0x4F) + shifted(50, 0x50) + shifted(51, 0x51)},
        SequenceCase{"AzertyDirectDigitsOnTheKeypadWithoutShift", "{DIRECT}190", kAzerty,
                     tap(97, 0x4F) + tap(105, 0x49) + tap(96, 0x52)},
        SequenceCase{"QwertzYAndZ", "yz", kQwertz, tap(89, 0x2C) + tap(90, 0x15)},
        SequenceCase{"QwertyYAndZ", "yz", kQwerty, tap(89, 0x15) + tap(90, 0x2C)},
        SequenceCase{"TildeIsEnter", "~", kQwerty, tap(13, 0x1C)},
        SequenceCase{"PlusIsKeypadPlus", "+", kQwerty, tap(107, 0x4E)},
        SequenceCase{"BracedPlusIsOneKeypadPlus", "{+}", kQwerty, tap(107, 0x4E)},
        SequenceCase{"TwoPlusTokens", "{PLUS}{PLUS}", kQwerty, tap(107, 0x4E) + tap(107, 0x4E)},
        SequenceCase{"LowerCaseTokenIsTypedAsText", "{enter}", kQwerty,
                     shifted(219, 0x1A) + tap(69, 0x12) + tap(78, 0x31) + tap(84, 0x14) +
                         tap(69, 0x12) + tap(82, 0x13) + shifted(221, 0x1B)},
        SequenceCase{"RepeatCountIsTypedAsText", "{LEFT 42}", kQwerty,
                     shifted(219, 0x1A) + shifted(76, 0x26) + shifted(69, 0x12) +
                         shifted(70, 0x21) + shifted(84, 0x14) + tap(32, 0x39) + tap(52, 0x4B) +
                         tap(50, 0x50) + shifted(221, 0x1B)},
        SequenceCase{"FiveAndSixGetTopRowScanCodes", "56", kQwerty, tap(53, 0x06) + tap(54, 0x07)},
        SequenceCase{"UpperCaseLetterWithShift", "A", kAzerty, shifted(65, 0x10)},
        SequenceCase{"PercentToken", "{PERCENT}", kQwerty, shifted(53, 0x06)},
        SequenceCase{"ShiftedDigitSymbolOnQwerty", "!(", kQwerty,
                     shifted(49, 0x02) + shifted(57, 0x0A)},
        // Shift with a digit key types no such symbol on these layouts.
        SequenceCase{"ShiftedDigitSymbolOnAzerty", "!", kAzerty, character('!')},
        SequenceCase{"ShiftedDigitSymbolsOnQwertz", "$@", kQwertz,
                     shifted(52, 0x05) + character('@')},
        SequenceCase{"CharactersWithoutKeysAsThemselves", "\"'\\_`|", kQwerty,
                     character('"') + character('\'') + character('\\') + character('_') +
                         character('`') + character('|')},
        SequenceCase{"HighCodePageCharacters", "\xE9\x80\xFC\xFF", kQwertz,
                     character(0xE9) + character(0x20AC) + character(0xFC) + character(0xFF)},
        SequenceCase{"MarkerCodeIsTypedNotObeyed",
                     "\xFB"
                     "a",
                     kQwerty, character(0xFB) + tap(65, 0x1E)},
        SequenceCase{"ControlCharactersWithoutKeysTypeNothing", "a\n\x01", kQwerty, tap(65, 0x1E)},
        SequenceCase{"TrailingHoldIsReleased", "a{SHIFT}", kQwerty,
                     tap(65, 0x1E) + down(16, 0x2A) + up(16, 0x2A)},
        SequenceCase{"KeyDownWithoutKeyUpIsReleased", "{CTRL_DOWN}{ALT_DOWN}a", kQwerty,
                     down(17, 0x1D) + down(18, 0x38) + tap(65, 0x1E) + up(17, 0x1D) + up(18, 0x38)},
        SequenceCase{"EmptySequence", "", kQwerty, Events{}}),
    [](const auto& info) { return info.param.name; });

TEST_F(KeySenderTest, NormalisesLocksAroundTheLineAndRestoresThem) {
  desktop.caps_lock = true;
  desktop.num_lock = false;

  const Events caps = tap(20, 0x3A);
  const Events num = tap(144, 0x45);
  EXPECT_EQ(typed("Ab1"),
            caps + num + shifted(65, 0x1E) + tap(66, 0x30) + tap(49, 0x4F) + num + caps);
  EXPECT_TRUE(desktop.caps_lock);
  EXPECT_FALSE(desktop.num_lock);
}

TEST_F(KeySenderTest, LineWithALockKeyIsNotNormalisedNorUndone) {
  desktop.num_lock = false;

  EXPECT_EQ(typed("a{CAPSLOCK}"), tap(65, 0x1E) + tap(20, 0x3A));
  EXPECT_TRUE(desktop.caps_lock);
  EXPECT_FALSE(desktop.num_lock);
}

// Only the exact tokens press a lock key; "{capslock}" is text, and the line
// is normalised and restored like any other.
TEST_F(KeySenderTest, LowerCaseLockTokenDoesNotStopTheLockHandling) {
  desktop.caps_lock = true;
  typed("{capslock}");
  EXPECT_EQ(desktop.events().front(), tap(20, 0x3A).front());
  EXPECT_TRUE(desktop.caps_lock);
}

// Tokens that stand for characters carry them to the desktop, so a keymap
// that types them elsewhere still gets them right; Shift and letters carry none.
TEST_F(KeySenderTest, CharacterTokensCarryTheirCharacter) {
  typed("{PERCENT}-a1");
  std::u32string carried;
  for (const KeyEvent& event : desktop.key_events()) {
    if (event.direction == KeyDirection::Down) carried += event.character ? event.character : U'_';
  }
  EXPECT_EQ(carried, U"_%-_1");
}

TEST_F(KeySenderTest, DirectDigitsAreKeypadKeysWithoutACharacter) {
  typed("{DIRECT}1");
  ASSERT_FALSE(desktop.key_events().empty());
  EXPECT_EQ(desktop.key_events().front().character, 0u);
}

TEST_F(KeySenderTest, PauseKeepsHeldKeysDownAndLocksAreStillRestored) {
  desktop.caps_lock = true;
  const double start = loop.time_of_day();

  EXPECT_EQ(typed("{CTRL}{PAUSE1SEC}c"),
            tap(20, 0x3A) + down(17, 0x1D) + tap(67, 0x2E) + up(17, 0x1D) + tap(20, 0x3A));
  EXPECT_DOUBLE_EQ(desktop.event_times()[2] - start, 0);  // Ctrl down before the pause
  EXPECT_DOUBLE_EQ(desktop.event_times()[3] - start, 1);  // C down after it
  EXPECT_TRUE(desktop.caps_lock);
}

TEST_F(KeySenderTest, CharacterDelayIsReadAtEachKeyEvent) {
  settings.char_delay = ".5";
  typed("a");
  ASSERT_EQ(desktop.event_times().size(), 2u);
  EXPECT_DOUBLE_EQ(desktop.event_times()[1] - desktop.event_times()[0], 0.5);

  settings.char_delay = "0";
  typed("A");
  EXPECT_DOUBLE_EQ(desktop.event_times().back() - desktop.event_times().front(), 0);
}

// The desktop is told before the first key which keys a line presses and
// how long one may stay down; a line without waits holds none long enough to
// repeat, so the desktop leaves auto-repeat alone.
struct PlanCase {
  const char* name;
  std::string key_sequence;
  std::string char_delay;
};

class LinePlanOfKeySender : public KeySenderTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(LinePlanOfKeySender, NamesEveryKeyAndNoShorterHoldThanTheRealOne) {
  settings.char_delay = GetParam().char_delay;
  typed(GetParam().key_sequence);
  ASSERT_EQ(desktop.plans.size(), 1u);
  const LinePlan& plan = desktop.plans.front();
  std::map<int, double> down_since;
  double longest = 0;
  const auto& events = desktop.key_events();
  for (size_t i = 0; i < events.size(); ++i) {
    const int key = events[i].virtual_key;
    if (key == 20 || key == 144) continue;  // lock keys, tapped around the line
    if (events[i].direction == KeyDirection::Down) {
      EXPECT_NE(std::find(plan.virtual_keys.begin(), plan.virtual_keys.end(), key),
                plan.virtual_keys.end())
          << "key " << key << " missing from the plan";
      down_since[key] = desktop.event_times()[i];
    } else {
      longest = std::max(longest, desktop.event_times()[i] - down_since[key]);
    }
  }
  EXPECT_GE(plan.longest_hold, longest);
  EXPECT_EQ(plan.longest_hold == 0, GetParam().char_delay == "0" &&
                                        GetParam().key_sequence.find("PAUSE") == std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LinePlanOfKeySender,
    ::testing::Values(PlanCase{"WithoutWaits", "Hello {F5}{CTRL}c{DIRECT}12", "0"},
                      PlanCase{"WithACharacterDelay", "Ab!{SHIFT_DOWN}x{SHIFT_UP}", "0.2"},
                      PlanCase{"WithAPause", "{SHIFT}{PAUSE1SEC}b", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct GuardCase {
  std::string title;
  bool typed;
};

class RunGuard : public KeySenderTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(RunGuard, DropsTheLineOnlyForAWindowTitledExactlyRun) {
  desktop.caps_lock = true;
  desktop.set_foreground(desktop.add_window(GetParam().title));

  EXPECT_EQ(!typed("x").empty(), GetParam().typed);
  EXPECT_TRUE(desktop.caps_lock);
}

INSTANTIATE_TEST_SUITE_P(Titles, RunGuard,
                         ::testing::Values(GuardCase{"RUN", false}, GuardCase{"Run", true},
                                           GuardCase{"RUN ", true}, GuardCase{"", true}),
                         named_by(&GuardCase::title));

TEST_F(KeySenderTest, UntitledForegroundWindowReadsAsItsHandle) {
  desktop.set_foreground(desktop.add_window(""));
  EXPECT_EQ(desktop.foreground_title(), "<" + std::to_string(desktop.foreground()) + ">");
}

}  // namespace
}  // namespace tavrin::testing
