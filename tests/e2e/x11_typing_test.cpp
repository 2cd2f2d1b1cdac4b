#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "keyboard/key_sender.h"
#include "platform/x11/x11_desktop.h"
#include "skip_outside_ci.h"
#include "virtual_event_loop.h"
#include "x_session.h"

namespace tavrin::testing {
namespace {

using namespace std::chrono_literals;

constexpr char kClientTitle[] = "Tavrin key report";

// One Xvfb for the whole suite; each test sets its keymap and starts its own
// client window, which reports what it receives.
class X11Typing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { xvfb_ = new XvfbSession; }
  static void TearDownTestSuite() {
    delete xvfb_;
    xvfb_ = nullptr;
  }

  void SetUp() override {
    if (!xvfb_->started()) TAVRIN_SKIP_OUTSIDE_CI("Xvfb could not start");
  }

  // Sets the keymap, starts the client and gives it the focus.
  void start_client(const std::string& keymap) {
    if (!xvfb_->set_keymap(keymap)) {
      TAVRIN_SKIP_OUTSIDE_CI("the X server did not take the keymap " << keymap);
    }
    client_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{TAVRIN_KEY_REPORT_CLIENT, kClientTitle}, xvfb_->display());
    ASSERT_EQ(client_->read_until("READY\n", 5s), "READY\n");
    client_->clear_output();
    desktop_ = X11Desktop::open(xvfb_->display());
    ASSERT_TRUE(desktop_);
    ASSERT_TRUE(desktop_->activate_by_title("Tavrin key"));  // a title that begins so
    ASSERT_EQ(desktop_->foreground_title(), kClientTitle);
  }

  void type(const std::string& key_sequence) {
    KeySender(*desktop_, loop_, settings_).type(key_sequence);
  }
  void send_keys(const std::string& text) {
    KeySender(*desktop_, loop_, settings_).send_keys(text, true);
  }
  std::string received(const std::string& expected) { return client_->read_until(expected, 3s); }

  static XvfbSession* xvfb_;
  VirtualEventLoop loop_;
  KeyboardSettings settings_;
  std::unique_ptr<ChildProcess> client_;
  std::unique_ptr<X11Desktop> desktop_;
};

XvfbSession* X11Typing::xvfb_ = nullptr;

struct LayoutCase {
  const char* name;
  KeyboardLayout layout;
  std::string keymap;
};

class X11TypingPerLayout : public X11Typing, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override {
    X11Typing::SetUp();
    if (IsSkipped()) return;
    settings_.layout = GetParam().layout;
    start_client(GetParam().keymap);
  }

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

INSTANTIATE_TEST_SUITE_P(Keymaps, X11TypingPerLayout,
                         ::testing::Values(LayoutCase{"QwertyOnUs", KeyboardLayout::Qwerty, "us"},
                                           LayoutCase{"AzertyOnFr", KeyboardLayout::Azerty, "fr"},
                                           LayoutCase{"QwertzOnDe", KeyboardLayout::Qwertz, "de"}),
                         [](const auto& info) { return info.param.name; });

struct LockCase {
  bool caps_lock;
  bool num_lock;
};

class X11LockStates : public X11Typing, public ::testing::WithParamInterface<LockCase> {};

TEST_P(X11LockStates, EndAsTheyStartedAndDoNotChangeTheText) {
  start_client("us");
  if (IsSkipped() || HasFatalFailure()) return;
  const auto set = [&](LockKey lock, int virtual_key, bool on) {
    if (desktop_->lock_on(lock) == on) return;
    desktop_->send_key({virtual_key, 0, KeyDirection::Down});
    desktop_->send_key({virtual_key, 0, KeyDirection::Up});
    desktop_->sync();
  };
  set(LockKey::CapsLock, 20, GetParam().caps_lock);
  set(LockKey::NumLock, 144, GetParam().num_lock);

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

}  // namespace
}  // namespace tavrin::testing
