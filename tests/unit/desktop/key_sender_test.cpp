#include "desktop/key_sender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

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
  Events expected;
};

class KeySequenceEvents : public KeySenderTest,
                          public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(KeySequenceEvents, SendsExactlyTheseKeyEvents) {
  EXPECT_EQ(typed(GetParam().key_sequence), GetParam().expected);
}

using enum NamedKey;
const Key kKeypadPlus{KeypadAdd, '+'};

INSTANTIATE_TEST_SUITE_P(
    KeyLanguage, KeySequenceEvents,
    ::testing::Values(
        SequenceCase{"CtrlC", "{CTRL}c", down(Ctrl) + characters(U"c") + up(Ctrl)},
        SequenceCase{"CtrlAltDel", "{CTRL}{ALT}{DEL}",
                     down(Ctrl) + down(Alt) + tap(Delete) + up(Ctrl) + up(Alt)},
        SequenceCase{"ShiftDownOverThreeLetters", "{SHIFT_DOWN}abc{SHIFT_UP}",
                     down(Shift) + characters(U"abc") + up(Shift)},
        SequenceCase{"ShiftHeldForOneLetter", "{SHIFT}ab",
                     down(Shift) + characters(U"a") + up(Shift) + characters(U"b")},
        SequenceCase{"CapitalIsItsCharacter", "Ab", characters(U"Ab")},
        SequenceCase{"DigitsAreCharacters", "123", characters(U"123")},
        SequenceCase{"DirectDigitsAreKeypadKeys", "{DIRECT}190",
                     tap(Keypad1) + tap(Keypad9) + tap(Keypad0)},
        SequenceCase{"TildeIsEnter", "~", tap(Enter)},
        SequenceCase{"PlusIsKeypadPlus", "+", tap(kKeypadPlus)},
        SequenceCase{"BracedPlusIsOneKeypadPlus", "{+}", tap(kKeypadPlus)},
        SequenceCase{"TwoPlusTokens", "{PLUS}{PLUS}", tap(kKeypadPlus) + tap(kKeypadPlus)},
        SequenceCase{"KeypadSigns", "*-./",
                     tap(Key{KeypadMultiply, '*'}) + tap(Key{KeypadSubtract, '-'}) +
                         tap(Key{KeypadDecimal, '.'}) + tap(Key{KeypadDivide, '/'})},
        SequenceCase{"LowerCaseTokenIsTypedAsText", "{enter}", characters(U"{enter}")},
        SequenceCase{"RepeatCountIsTypedAsText", "{LEFT 42}",
                     characters(U"{LEFT") + tap(Space) + characters(U"42}")},
        SequenceCase{"SignTokensAreTheirCharacters", "{PERCENT}{^}<:?,=;[",
                     characters(U"%^<:?,=;[")},
        SequenceCase{"FunctionAndEditingKeys", "{F12}{HELP}{PRTSC}{INS}{PGDN}{BKSP}{ESC}{TAB}",
                     tap(F12) + tap(F1) + tap(PrintScreen) + tap(Insert) + tap(PageDown) +
                         tap(Backspace) + tap(Escape) + tap(Tab)},
        SequenceCase{"CharactersWithoutTokensAsThemselves", "!(\"'\\_`|",
                     characters(U"!(\"'\\_`|")},
        SequenceCase{"HighCodePageCharacters", "\xE9\x80\xFC\xFF",
                     characters(U"\u00E9\u20AC\u00FC\u00FF")},
        SequenceCase{"MarkerCodeIsTypedNotObeyed",
                     "\xFB"
                     "a",
                     characters(U"\u00FBa")},
        SequenceCase{"ControlCharactersWithoutKeysTypeNothing", "a\n\x01", characters(U"a")},
        SequenceCase{"TrailingHoldIsReleased", "a{SHIFT}",
                     characters(U"a") + down(Shift) + up(Shift)},
        SequenceCase{"ScrollLockHeldUntilTheNextKey", "{SCROLLLOCK}a",
                     down(ScrollLock) + characters(U"a") + up(ScrollLock)},
        SequenceCase{"KeyDownWithoutKeyUpIsReleased", "{CTRL_DOWN}{ALT_DOWN}a",
                     down(Ctrl) + down(Alt) + characters(U"a") + up(Ctrl) + up(Alt)},
        SequenceCase{"EmptySequence", "", Events{}}),
    [](const auto& info) { return info.param.name; });

// Keys are found in the desktop's own keymap: the layout setting changes no
// key event, so an AZERTY digit is the digit and a QWERTZ "y" is "y".
TEST_F(KeySenderTest, LayoutSettingChangesNoKeyEvent) {
  for (const KeyboardLayout layout :
       {KeyboardLayout::Qwerty, KeyboardLayout::Azerty, KeyboardLayout::Qwertz}) {
    settings.layout = layout;
    EXPECT_EQ(typed("1!@yz"), characters(U"1!@yz"));
    EXPECT_EQ(typed("{DIRECT}5"), tap(Keypad5));
  }
}

TEST_F(KeySenderTest, NormalisesLocksAroundTheLineAndRestoresThem) {
  desktop.caps_lock = true;
  desktop.num_lock = false;

  const Events caps = tap(CapsLock);
  const Events num = tap(NumLock);
  EXPECT_EQ(typed("Ab1"), caps + num + characters(U"Ab1") + num + caps);
  EXPECT_TRUE(desktop.caps_lock);
  EXPECT_FALSE(desktop.num_lock);
}

TEST_F(KeySenderTest, LineWithALockKeyIsNotNormalisedNorUndone) {
  desktop.num_lock = false;

  EXPECT_EQ(typed("a{CAPSLOCK}"), characters(U"a") + tap(CapsLock));
  EXPECT_TRUE(desktop.caps_lock);
  EXPECT_FALSE(desktop.num_lock);
}

// Only the exact tokens press a lock key; "{capslock}" is text, and the line
// is normalised and restored like any other.
TEST_F(KeySenderTest, LowerCaseLockTokenDoesNotStopTheLockHandling) {
  desktop.caps_lock = true;
  typed("{capslock}");
  EXPECT_EQ(desktop.events().front(), tap(CapsLock).front());
  EXPECT_TRUE(desktop.caps_lock);
}

TEST_F(KeySenderTest, PauseKeepsHeldKeysDownAndLocksAreStillRestored) {
  desktop.caps_lock = true;
  const double start = loop.time_of_day();

  EXPECT_EQ(typed("{CTRL}{PAUSE1SEC}c"),
            tap(CapsLock) + down(Ctrl) + characters(U"c") + up(Ctrl) + tap(CapsLock));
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

// The desktop is told before the first key which keys and characters a line
// presses and how long one may stay down; a line without waits holds none
// long enough to repeat, so the desktop leaves auto-repeat alone.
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
  std::vector<std::pair<Key, double>> down_since;
  double longest = 0;
  const auto& events = desktop.key_events();
  for (size_t i = 0; i < events.size(); ++i) {
    const Key& key = events[i].key;
    if (key.named == CapsLock || key.named == NumLock) continue;  // tapped around the line
    if (events[i].direction == KeyDirection::Down) {
      if (key.named != NoKey) {
        EXPECT_NE(std::find(plan.keys.begin(), plan.keys.end(), key.named), plan.keys.end())
            << describe(events[i]) << " missing from the plan";
      }
      if (key.character != 0) {
        EXPECT_NE(plan.characters.find(key.character), std::u32string::npos)
            << describe(events[i]) << " missing from the plan";
      }
      down_since.emplace_back(key, desktop.event_times()[i]);
    } else {
      const auto since = std::find_if(down_since.begin(), down_since.end(),
                                      [&key](const auto& entry) { return entry.first == key; });
      ASSERT_NE(since, down_since.end());
      longest = std::max(longest, desktop.event_times()[i] - since->second);
      down_since.erase(since);
    }
  }
  EXPECT_GE(plan.longest_hold, longest);
  EXPECT_EQ(plan.longest_hold == 0, GetParam().char_delay == "0" &&
                                        GetParam().key_sequence.find("PAUSE") == std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LinePlanOfKeySender,
    ::testing::Values(PlanCase{"WithoutWaits", "Hello {F5}{CTRL}c+{DIRECT}12", "0"},
                      PlanCase{"WithACharacterDelay", "Ab!{SHIFT_DOWN}x{PAUSE.1SEC}y{SHIFT_UP}",
                               "0.2"},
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
