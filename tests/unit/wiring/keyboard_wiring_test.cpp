/*
 * These tests run KeyboardWiring between a LineCoreTest core and a RecordingDesktop. Each
 * processed line is checked three ways: the journal entry for the tcp output, the trace line
 * naming the typing path, and the key events the desktop records. Two smaller tests check how the
 * keyboard settings bind to the model and how char_delay_on_leave clamps a typed delay.
 */
#include "wiring/keyboard_wiring.h"

#include <gtest/gtest.h>

#include "app/setting_bindings.h"
#include "case_name.h"
#include "config_files/setting_catalogue.h"
#include "desktop/keyboard_section.h"
#include "key_events.h"
#include "line_core_fixture.h"
#include "recording_desktop.h"

namespace tavrin::testing {
namespace {

class KeyboardWiringTest : public LineCoreTest {
 protected:
  KeyboardWiringTest() {
    // A foreground window gives the typing a target. The tcp switch makes each line show up in the
    // journal.
    desktop.num_lock = true;
    desktop.set_foreground(desktop.add_window("Notepad"));
    core.switches.tcp = true;
  }

  // Declared before wiring, because members are built in declaration order and wiring takes
  // desktop and settings by reference.
  RecordingDesktop desktop{&loop};
  KeyboardSettings settings;
  KeyboardWiring wiring{core, desktop, settings};
};

TEST_F(KeyboardWiringTest, StartWinGoesToEveryOutputAndForcesTheUser32PathUntilWinCur) {
  settings.api_kb = false;

  // {StartWin} becomes {CTRL}{ESC} in the text sent out. On the desktop it is a Ctrl down, an
  // Escape tap and a Ctrl up.
  process("X{StartWin}");
  EXPECT_EQ(journal.entries, std::vector<std::string>{"tcp:X{CTRL}{ESC}"});
  EXPECT_EQ(take_trace().back(), "TX KB:X{CTRL}{ESC}");
  EXPECT_EQ(desktop.events(),
            characters(U"X") + down(NamedKey::Ctrl) + tap(NamedKey::Escape) + up(NamedKey::Ctrl));

  // The path forced by {StartWin} still holds for this later line: the trace prefix stays "TX
  // KB:".
  process("a");
  EXPECT_EQ(take_trace().back(), "TX KB:a");

  // {WinCur} ends the forcing, and from then on lines trace as "TX KB VB:".
  process("{WinCur}b");
  EXPECT_EQ(take_trace().back(), "TX KB VB:b");
  process("c");
  EXPECT_EQ(take_trace().back(), "TX KB VB:c");
}

TEST_F(KeyboardWiringTest, WinDeskIsRemovedAndForcesTheUser32Path) {
  settings.api_kb = false;
  // {WinDesk} is taken out of the text, so only "a" is typed.
  process("{WinDesk}a");
  EXPECT_EQ(take_trace().back(), "TX KB:a");
  EXPECT_EQ(desktop.events(), characters(U"a"));
}

TEST_F(KeyboardWiringTest, TargetWindowIsActivatedByExactTitleBeforePrefix) {
  desktop.add_window("Editor - notes");
  // Both titles start with "Editor", but the exact match is picked over the prefix match.
  const long exact = desktop.add_window("Editor");
  core.settings.target_window = "Editor";
  process("a");
  EXPECT_EQ(desktop.foreground(), exact);

  // Only "Editor - notes" starts with "Editor -", so the prefix match chooses it.
  core.settings.target_window = "Editor -";
  process("a");
  EXPECT_EQ(desktop.foreground_title(), "Editor - notes");
}

TEST_F(KeyboardWiringTest, UnwiringDisconnectsTheCore) {
  {
    // A second wiring on the same core. When it leaves this scope, the core's keyboard and
    // directives ports are cleared, even though the fixture's own wiring still exists.
    KeyboardWiring second{core, desktop, settings};
    EXPECT_NE(core.ports.keyboard, nullptr);
  }
  EXPECT_EQ(core.ports.keyboard, nullptr);
  EXPECT_EQ(core.ports.directives, nullptr);
}

TEST(KeyboardSection, UpperCaseSwitchesTheFirstTypingPathOffAndClearingItLeavesItOff) {
  SettingsModel model;
  define_settings(model);
  KeyboardSettings keyboard;
  // The bindings hold only while `bound` is alive.
  const Registrations bound = bind_keyboard_settings(model, keyboard);
  model.set(&TypingSection::key_events, true);
  // Turning upper case on forces key_events off in the model, and keyboard.api_kb follows.
  model.set(&TypingSection::upper_case, true);
  EXPECT_FALSE(model.get(&TypingSection::key_events));
  EXPECT_FALSE(keyboard.api_kb);
  EXPECT_TRUE(keyboard.upper);

  // Clearing upper case does not bring key_events back; it stays off until it is set again.
  model.set(&TypingSection::upper_case, false);
  EXPECT_FALSE(model.get(&TypingSection::key_events));
  model.set(&TypingSection::key_events, true);
  EXPECT_TRUE(keyboard.api_kb) << "the first path can be chosen again";
}

struct DelayCase {
  std::string entered;
  std::string kept;
};

class CharDelayField : public ::testing::TestWithParam<DelayCase> {};

TEST_P(CharDelayField, KeepsAtMostThreeSeconds) {
  EXPECT_EQ(char_delay_on_leave(GetParam().entered), GetParam().kept);
}

// Values above three become "3" (as for "5" and "3.01"). Values in range keep their spelling
// (".1"), and text that is not a number is kept as typed.
INSTANTIATE_TEST_SUITE_P(Values, CharDelayField,
                         ::testing::Values(DelayCase{"5", "3"}, DelayCase{"3", "3"},
                                           DelayCase{".1", ".1"}, DelayCase{"3.01", "3"},
                                           DelayCase{"abc", "abc"}),
                         named_by(&DelayCase::entered));

}  // namespace
}  // namespace tavrin::testing
