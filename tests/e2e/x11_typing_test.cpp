#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "base/code_page.h"
#include "desktop/key_sender.h"
#include "platform/x11/x11_desktop.h"
#include "skip_outside_ci.h"
#include "virtual_event_loop.h"
#include "x11_typing_fixture.h"
#include "x_keyboard_probe.h"
#include "x_session.h"

namespace tavrin::testing {
namespace {

using namespace std::chrono_literals;

struct LayoutCase {
  const char* name;
  KeyboardLayout layout;
  std::string keymap;
};

const LayoutCase kLayouts[] = {
    {"QwertyOnUs", KeyboardLayout::Qwerty, "us"},
    {"AzertyOnFr", KeyboardLayout::Azerty, "fr"},
    {"QwertzOnDe", KeyboardLayout::Qwertz, "de"},
};

// Each keymap with a client that reads keys through XKB, as applications do;
// on us also with one that reads the core keymap. A core-keymap client cannot
// see AltGr levels at all (the core protocol has no level three), so on fr and
// de it could not read "@" or "{" typed by hand either.
class X11TypingPerLayout
    : public X11Typing,
      public ::testing::WithParamInterface<std::tuple<LayoutCase, const char*>> {
 protected:
  void SetUp() override {
    X11Typing::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    settings_.layout = layout().layout;
    start_client(layout().keymap, std::get<1>(GetParam()));
  }
  const LayoutCase& layout() const { return std::get<0>(GetParam()); }

  void TearDown() override { desktop_.reset(); }
};

TEST_P(X11TypingPerLayout, TextArrivesAsTyped) {
  const std::string text = "Hello World 123 !@#$%&*()";
  type(text);
  EXPECT_EQ(received(text), text);
}

TEST_P(X11TypingPerLayout, CharactersWithoutKeysArriveAsThemselves) {
  type("\xE9 \xFC \xDF \x80 \\ _ |");
  const std::string expected = "\xC3\xA9 \xC3\xBC \xC3\x9F \xE2\x82\xAC \\ _ |";
  EXPECT_EQ(received(expected), expected);
}

TEST_P(X11TypingPerLayout, NamedKeysArriveAsThoseKeys) {
  type("{TAB}{ENTER}{F1}{LEFT}{RIGHT}{UP}{DOWN}");
  const std::string expected = "<Tab><Return><F1><Left><Right><Up><Down>";
  EXPECT_EQ(received(expected), expected);
}

TEST_P(X11TypingPerLayout, SendKeysPathTypesItsNotation) {
  send_keys("+hello~{LEFT 3}");
  const std::string expected = "Hello<Return><Left><Left><Left>";
  EXPECT_EQ(received(expected), expected);
}

// Punctuation tokens stand for their characters: on keymaps where they sit
// on other keys, or on the Shift or AltGr level, they still arrive as written.
TEST_P(X11TypingPerLayout, PunctuationTokensArriveAsWritten) {
  const std::string text = "a-b.c,d/e*f+g=h;i:j?k<l>m[n]o{p}q";
  type(text);
  EXPECT_EQ(received(text), text);
}

TEST_P(X11TypingPerLayout, PercentAndCaretTokensAndALowerCaseGroup) {
  type("{PERCENT}{ACCENTC}{%}{^}{enter}");
  const std::string expected = "%^%^{enter}";
  EXPECT_EQ(received(expected), expected);
}

// The keypad digit keys type digits in every layout (the top row of AZERTY
// types "à&é..." without Shift).
TEST_P(X11TypingPerLayout, DirectDigitsArriveAsDigits) {
  type("a{DIRECT}0123456789");
  EXPECT_EQ(received("a0123456789"), "a0123456789");
}

// The sentences hold many characters that the keymap has no key for; each is
// typed on a keycode lent for it. Typed line after line, the lent keycodes
// change while the client may still be reading earlier keys.
TEST_P(X11TypingPerLayout, AccentedSentencesArriveWhole) {
  const std::vector<std::string> sentences = {
      "Ça été là, où êtes-vous? À Noël, Ève a goûté du maïs brûlé près de l'île; "
      "cœur, œuvre, château, Ôde à l'ÉTÉ, Ægir, naïveté, Ùn, Èn, Ên, Çà, Ÿves, Ïle, Ëlle, Îles, "
      "Ûr, Âge, Œil, déjà vu, crème brûlée, ÿ, æ.",
      "Größe, übermäßig, Ärger, Öl, Füße, Mädchen, Käse, Straße: ÄÖÜ äöü ß, Übel.",
  };
  std::string text;
  for (const std::string& sentence : sentences) text += sentence;
  const std::set<char32_t> keyless = characters_without_keys(xvfb_->display(), text);
  ASSERT_GE(keyless.size(), 25u) << "too few characters without keys on " << layout().keymap;

  std::string expected;
  for (int round = 0; round < 10; ++round) {
    for (const std::string& sentence : sentences) {
      type(utf8_to_cp1252(sentence));
      expected += sentence;
    }
  }
  EXPECT_EQ(received(expected), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keymaps, X11TypingPerLayout,
    ::testing::Values(std::tuple{kLayouts[0], "xkb"}, std::tuple{kLayouts[1], "xkb"},
                      std::tuple{kLayouts[2], "xkb"}, std::tuple{kLayouts[0], "core"}),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" +
             (std::string(std::get<1>(info.param)) == "xkb" ? "XkbClient" : "CoreClient");
    });

struct LockCase {
  bool caps_lock;
  bool num_lock;
};

class X11LockStates : public X11Typing, public ::testing::WithParamInterface<LockCase> {};

TEST_P(X11LockStates, EndAsTheyStartedAndDoNotChangeTheText) {
  start_client("us");
  if (IsSkipped() || HasFatalFailure()) return;
  const auto set = [&](LockKey lock, NamedKey key, bool on) {
    if (desktop_->lock_on(lock) == on) return;
    desktop_->send_key({{key}, KeyDirection::Down});
    desktop_->send_key({{key}, KeyDirection::Up});
    desktop_->sync();
  };
  set(LockKey::CapsLock, NamedKey::CapsLock, GetParam().caps_lock);
  set(LockKey::NumLock, NamedKey::NumLock, GetParam().num_lock);

  type("Ab1-.");
  EXPECT_EQ(received("Ab1-."), "Ab1-.");
  EXPECT_EQ(desktop_->lock_on(LockKey::CapsLock), GetParam().caps_lock);
  EXPECT_EQ(desktop_->lock_on(LockKey::NumLock), GetParam().num_lock);
}

INSTANTIATE_TEST_SUITE_P(States, X11LockStates,
                         ::testing::Values(LockCase{true, false}, LockCase{false, true},
                                           LockCase{true, true}, LockCase{false, false}),
                         [](const auto& info) {
                           return std::string(info.param.caps_lock ? "CapsOn" : "CapsOff") +
                                  (info.param.num_lock ? "NumOn" : "NumOff");
                         });

// Pauses that really pass, so that the server has the time to repeat a key
// held over them.
class RealPauses : public VirtualEventLoop {
 public:
  void time_passes(double seconds) override {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
};

// The server repeats held keys as a desktop user has it set: after 250 ms.
class X11KeyRepeat : public X11Typing, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override {
    X11Typing::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(set_auto_repeat(xvfb_->display(), 250, 30));
    settings_.layout = GetParam().layout;
    start_client(GetParam().keymap);
    if (IsSkipped() || HasFatalFailure()) return;
    user_setting_ = auto_repeat_setting(xvfb_->display());
    ASSERT_TRUE(user_setting_.global);
  }
  void TearDown() override { desktop_.reset(); }

  void type_in_real_time(const std::string& key_sequence) {
    real_time_.finish(KeySender(*desktop_, real_time_, settings_).type(key_sequence));
  }

  RealPauses real_time_;
  AutoRepeatSetting user_setting_;
};

// "." typed afterwards without delay marks the end: a repeated key would
// stand before it.
TEST_P(X11KeyRepeat, KeysHeldOverTheCharacterDelayArriveOnce) {
  settings_.char_delay = "0.3";
  type_in_real_time("ab");
  settings_.char_delay = "0";
  type(".");
  EXPECT_EQ(received("ab."), "ab.");
  EXPECT_EQ(auto_repeat_setting(xvfb_->display()), user_setting_);
  EXPECT_EQ(keys_down(xvfb_->display()), 0);
}

TEST_P(X11KeyRepeat, ModifierHeldOverAPauseStaysHeld) {
  type_in_real_time("{SHIFT}{PAUSE.5SEC}b{SHIFT_DOWN}{PAUSE.5SEC}c{SHIFT_UP}");
  type(".");
  EXPECT_EQ(received("BC."), "BC.");
  EXPECT_EQ(auto_repeat_setting(xvfb_->display()), user_setting_);
}

// The program's exit closes the desktop; a line cut short there must not
// leave a key down, its auto-repeat off or a keycode lent.
TEST_P(X11KeyRepeat, ClosingTheDesktopInTheMiddleOfALineRestoresTheKeyboard) {
  const std::set<char32_t> before = characters_without_keys(xvfb_->display(), "\xC3\xBD");
  ASSERT_EQ(before.size(), 1u);
  desktop_->begin_line({U"a\u00FD", {NamedKey::Shift}, 10});
  desktop_->send_key({{NamedKey::Shift}, KeyDirection::Down});
  desktop_->send_key({{NamedKey::NoKey, 'a'}, KeyDirection::Down});
  desktop_->sync();
  ASSERT_NE(auto_repeat_setting(xvfb_->display()), user_setting_);
  ASSERT_TRUE(characters_without_keys(xvfb_->display(), "\xC3\xBD").empty());

  desktop_.reset();
  EXPECT_EQ(keys_down(xvfb_->display()), 0);
  EXPECT_EQ(auto_repeat_setting(xvfb_->display()), user_setting_);
  EXPECT_EQ(characters_without_keys(xvfb_->display(), "\xC3\xBD"), before);
}

INSTANTIATE_TEST_SUITE_P(Keymaps, X11KeyRepeat, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return info.param.name; });

// A loop that looks at the client whenever a wait of the line begins.
class LookingAtWaits : public VirtualEventLoop {
 public:
  explicit LookingAtWaits(std::function<void()> look) : look_(std::move(look)) {}
  void time_passes(double) override { look_(); }

 private:
  std::function<void()> look_;
};

// Key events go to the server in batches; a batch that waited for the line's
// end would reach the application only after the line's pauses and delays.
TEST_F(X11Typing, KeysBeforeAWaitArriveBeforeItEnds) {
  start_client("us");
  if (IsSkipped() || HasFatalFailure()) return;
  const std::vector<std::string> expected{"x", "x", "xY"};  // x down, the pause, Y down
  std::vector<std::string> seen;
  LookingAtWaits loop([&] {
    const std::string& wanted = expected[std::min(seen.size(), expected.size() - 1)];
    seen.push_back(client_->read_until(wanted, 2s));
  });
  settings_.char_delay = "0.01";
  loop.finish(KeySender(*desktop_, loop, settings_).type("x{PAUSE.1SEC}Y"));
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(received("xY"), "xY");
  desktop_.reset();
}

// The window titled "RUN" is read in the round trip that starts the line; it
// gets nothing, and nothing is made ready for the line (no keycode lent).
TEST_F(X11Typing, AWindowTitledRunGetsNothingAndTheKeymapStaysAsItWas) {
  start_window("us", {TAVRIN_KEY_REPORT_CLIENT, "RUN"}, "RUN");
  if (IsSkipped() || HasFatalFailure()) return;
  const std::set<char32_t> keyless = characters_without_keys(xvfb_->display(), "\xC3\xBD");
  ASSERT_EQ(keyless.size(), 1u);
  type("ab\xFD");
  EXPECT_EQ(client_->read_until("a", 500ms), "");
  EXPECT_EQ(characters_without_keys(xvfb_->display(), "\xC3\xBD"), keyless);
  desktop_.reset();
}

// The user switches the keymap while the program runs: the next line is
// typed on the new one.
TEST_F(X11Typing, ALineAfterAKeymapSwitchIsTypedOnTheNewKeymap) {
  start_client("us");
  if (IsSkipped() || HasFatalFailure()) return;
  type("qa;m");
  EXPECT_EQ(received("qa;m"), "qa;m");
  client_->clear_output();
  if (!xvfb_->set_keymap("fr")) TAVRIN_SKIP_OUTSIDE_CI("the X server did not take the keymap fr");
  type("qa;m");
  EXPECT_EQ(received("qa;m"), "qa;m") << "typed on the keys of the old keymap";
  desktop_.reset();
}

// A client nobody here wrote: xterm running cat into a file, on a French keymap.
TEST_F(X11Typing, XtermOnAFrenchKeymapGetsExactlyTheText) {
  if (!xvfb_->set_keymap("fr")) TAVRIN_SKIP_OUTSIDE_CI("the X server did not take the keymap fr");
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / "tavrin_xterm_typing.txt";
  std::filesystem::remove(file);
  const std::string title = "Tavrin xterm";
  ChildProcess xterm({"env", "LC_ALL=C.UTF-8", "xterm", "-u8", "-T", title, "-e", "sh", "-c",
                      "cat > '" + file.string() + "'"},
                     xvfb_->display());
  desktop_ = X11Desktop::open(xvfb_->display());
  ASSERT_TRUE(desktop_);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (desktop_->foreground_title() != title && std::chrono::steady_clock::now() < deadline) {
    desktop_->activate_by_title(title);
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_EQ(desktop_->foreground_title(), title) << "xterm did not start";

  const std::string text =
      "\xC3\x87"
      "a \xC3\xA9t\xC3\xA9 l\xC3\xA0, o\xC3\xB9 \xC3\xAAtes-vous? "
      "a-b.c,d/e*f+g=h;i:j?k<l>m[n]o{p}q %^ \xC3\xBC \xC3\x9F \xE2\x82\xAC @ # 123";
  settings_.layout = KeyboardLayout::Azerty;
  type(utf8_to_cp1252(text) + "{ENTER}");

  std::string written;
  while (written != text + "\n" && std::chrono::steady_clock::now() < deadline + 10s) {
    std::this_thread::sleep_for(50ms);
    std::ifstream in(file, std::ios::binary);
    written.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(written, text + "\n");
  desktop_.reset();
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace tavrin::testing
