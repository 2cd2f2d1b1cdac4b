// Typing into applications: a Qt 5 line edit and a GTK 3 entry nobody here
// wrote, xterm, and a Qt 6 line edit, each reporting the text Enter confirms.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/code_page.h"
#include "sway_session.h"
#include "x11_typing_fixture.h"
#include "x_keyboard_probe.h"

namespace tavrin::testing {
namespace {

struct Application {
  const char* name;
  std::vector<std::string> (*command)(const std::string& title);
};

std::vector<std::string> toolkit_client(const char* toolkit, const std::string& title) {
  return {"/usr/bin/python3", TAVRIN_TOOLKIT_LINE_CLIENT, toolkit, title};
}

const Application kQt5{"Qt5",
                       [](const std::string& title) { return toolkit_client("qt5", title); }};
const Application kQt6{"Qt6", [](const std::string& title) -> std::vector<std::string> {
                         return {TAVRIN_QT6_LINE_CLIENT, title};
                       }};
const Application kGtk3{"Gtk3",
                        [](const std::string& title) { return toolkit_client("gtk3", title); }};
// cat in the terminal writes each confirmed line to the descriptor the test reads.
const Application kXterm{"Xterm", [](const std::string& title) -> std::vector<std::string> {
                           return {"sh", "-c",
                                   "exec 3>&1 2>/dev/null; exec env LC_ALL=C.UTF-8 xterm -u8 -T '" +
                                       title +
                                       "' -e sh -c 'echo READY >&3; stty -echo; exec cat >&3'"};
                         }};

// Pauses that really pass, so that the server has the time to repeat a key.
class RealPauses : public VirtualEventLoop {
 public:
  void time_passes(double seconds) override {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
};

// One application window per test, on the keymap the test sets.
class ApplicationWindow : public X11Typing {
 protected:
  void start(const Application& application, const std::string& keymap) {
    const std::string title = std::string("Tavrin ") + application.name + " line";
    start_window(keymap, application.command(title), title);
  }
  // The text the application reports once Enter confirmed it.
  std::string confirmed(const std::string& expected) { return received(expected + "\n"); }
  void TearDown() override {
    desktop_.reset();
    client_.reset();
    if (xvfb_->started()) lock_group(xvfb_->display(), 0);
  }
};

class ApplicationTyping : public ApplicationWindow,
                          public ::testing::WithParamInterface<Application> {
 protected:
  void start(const std::string& keymap) { ApplicationWindow::start(GetParam(), keymap); }
};

TEST_P(ApplicationTyping, ShiftedCharactersAndHeldShiftArrive) {
  start("us");
  if (IsSkipped() || HasFatalFailure()) return;
  type("Hello World !@#{ENTER}");
  EXPECT_EQ(confirmed("Hello World !@#"), "Hello World !@#\n");
  client_->clear_output();
  type("{SHIFT_DOWN}abc{SHIFT_UP}d{ENTER}");
  EXPECT_EQ(confirmed("ABCd"), "ABCd\n");
}

// A character delay longer than the server's repeat delay makes the key
// sender switch the line's keys' auto-repeat off: no letter arrives twice, the
// application does not lose the Shift held meanwhile, and the setting comes
// back afterwards.
TEST_P(ApplicationTyping, ShiftSurvivesADelayLongerThanTheRepeatDelay) {
  ASSERT_TRUE(set_auto_repeat(xvfb_->display(), 250, 30));
  start("us");
  if (IsSkipped() || HasFatalFailure()) return;
  const AutoRepeatSetting user_setting = auto_repeat_setting(xvfb_->display());
  settings_.char_delay = "0.3";
  RealPauses real_time;
  real_time.finish(KeySender(*desktop_, real_time, settings_).type("Ab{SHIFT_DOWN}c{SHIFT_UP}"));
  settings_.char_delay = "0";
  type("{ENTER}");
  EXPECT_EQ(confirmed("AbC"), "AbC\n");
  EXPECT_EQ(auto_repeat_setting(xvfb_->display()), user_setting);
}

INSTANTIATE_TEST_SUITE_P(Applications, ApplicationTyping,
                         ::testing::Values(kQt5, kQt6, kGtk3, kXterm),
                         [](const auto& info) { return std::string(info.param.name); });

// Latin text while a non-Latin layout is active: alone, or as the locked
// second group of two.
struct NonLatinCase {
  const char* name;
  const char* keymap;
  int group;
};

class NonLatinKeymapTyping
    : public ApplicationWindow,
      public ::testing::WithParamInterface<std::tuple<Application, NonLatinCase>> {};

TEST_P(NonLatinKeymapTyping, LatinTextArrivesAsWritten) {
  const auto& [application, keymap] = GetParam();
  start(application, keymap.keymap);
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(lock_group(xvfb_->display(), keymap.group));
  const std::string text = "hello World 123 abcxyz";
  for (int line = 0; line < 3; ++line) {
    type(text + "{ENTER}");
    EXPECT_EQ(confirmed(text), text + "\n") << "line " << line;
    client_->clear_output();
  }
  type("{SHIFT_DOWN}q{SHIFT_UP}-12{ENTER}");
  EXPECT_EQ(confirmed("Q-12"), "Q-12\n");
}

INSTANTIATE_TEST_SUITE_P(
    Applications, NonLatinKeymapTyping,
    ::testing::Combine(::testing::Values(kQt5, kGtk3, kXterm),
                       ::testing::Values(NonLatinCase{"Ru", "ru", 0}, NonLatinCase{"Gr", "gr", 0},
                                         NonLatinCase{"UsRuSecondGroup", "us,ru", 1})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// A line with more characters without keys than the spare keycodes hold is
// typed in stretches; no keycode is lent anew while the application may still
// read an earlier key on it.
class ManyKeylessCharacters : public ApplicationWindow,
                              public ::testing::WithParamInterface<Application> {};

TEST_P(ManyKeylessCharacters, EveryLineArrivesExact) {
  start(GetParam(), "us");
  if (IsSkipped() || HasFatalFailure()) return;
  std::string letters;  // the 60 letters from U+00C0 to U+00FD
  for (int code = 0xC0; code <= 0xFD; ++code) {
    if (code != 0xD7 && code != 0xF7) letters += static_cast<char>(code);
  }
  const std::string text = cp1252_to_utf8(letters);
  ASSERT_EQ(characters_without_keys(xvfb_->display(), text).size(), 60u);
  std::string expected;
  for (int run = 0; run < 10; ++run) {
    type(letters + "{ENTER}");
    expected += text + "\n";
  }
  EXPECT_EQ(received(expected), expected);
}

// Short lines drawn from a pool of 70 characters without keys, one right after
// the other: each line lends keycodes the line before has just used.
TEST_P(ManyKeylessCharacters, ABurstOfShortLinesFromALargePoolArrivesExact) {
  start(GetParam(), "us");
  if (IsSkipped() || HasFatalFailure()) return;
  std::string pool = "\x80\x89\x8A\x8C\x8E\x9A\x9C\x9E";  // € ‰ Š Œ Ž š œ ž
  for (int code = 0xC0; code <= 0xFF; ++code) {
    if (code != 0xD7 && code != 0xF7) pool += static_cast<char>(code);
  }
  ASSERT_EQ(pool.size(), 70u);
  unsigned seed = 27;  // the same lines on every run
  std::string expected;
  for (int line = 0; line < 40; ++line) {
    std::string text;
    for (int i = 0; i < 8; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += pool[(seed >> 16) % pool.size()];
    }
    type(text + "{ENTER}");
    expected += cp1252_to_utf8(text) + "\n";
  }
  EXPECT_EQ(received(expected), expected);
}

INSTANTIATE_TEST_SUITE_P(Applications, ManyKeylessCharacters, ::testing::Values(kGtk3, kXterm),
                         [](const auto& info) { return std::string(info.param.name); });

// Characters whose older named key symbols some toolkits ignore (GTK drops
// "permille") arrive by their Unicode symbols.
TEST_F(ApplicationWindow, KeylessSymbolsArriveInGtk) {
  start(kGtk3, "us");
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string text =
      "\xE2\x80\xB0 \xE2\x82\xAC \xC5\x93 \xE2\x80\xA0 \xE2\x84\xA2";  // ‰ € œ † ™
  type(utf8_to_cp1252(text) + "{ENTER}");
  EXPECT_EQ(confirmed(text), text + "\n");
}

// The same applications as X clients of a Wayland session (sway's XWayland).
class XWaylandTyping : public ::testing::TestWithParam<Application> {
 protected:
  static void SetUpTestSuite() { sway_ = new SwaySession; }
  static void TearDownTestSuite() {
    delete sway_;
    sway_ = nullptr;
  }
  static inline SwaySession* sway_ = nullptr;
};

TEST_P(XWaylandTyping, TextArrivesAsTyped) {
  if (!sway_->started()) TAVRIN_SKIP_OUTSIDE_CI("sway with XWayland could not start");
  const std::string title = std::string("Tavrin ") + GetParam().name + " on Wayland";
  ChildProcess application(GetParam().command(title), sway_->display());
  ASSERT_EQ(application.read_until("READY\n", 15s), "READY\n");
  application.clear_output();
  ASSERT_TRUE(sway_->focus(title));
  const auto desktop = X11Desktop::open(sway_->display());
  ASSERT_TRUE(desktop);
  for (int tries = 0; tries < 100 && desktop->foreground_title() != title; ++tries) {
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_EQ(desktop->foreground_title(), title);
  VirtualEventLoop loop;
  const KeyboardSettings settings;
  const std::string text = "Hello World !@# \xC3\xA9\xE2\x82\xAC ";  // é €
  loop.finish(KeySender(*desktop, loop, settings)
                  .type(utf8_to_cp1252(text) + "{SHIFT_DOWN}abc{SHIFT_UP}{ENTER}"));
  EXPECT_EQ(application.read_until(text + "ABC\n", 10s), text + "ABC\n");
}

INSTANTIATE_TEST_SUITE_P(Applications, XWaylandTyping, ::testing::Values(kQt5, kGtk3, kXterm),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavrin::testing
