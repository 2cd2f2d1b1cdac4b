// A line starts without asking the X server once the window in front and the
// keyboard state are known from its events: what the user does between two
// lines must still decide where and how the next one is typed.
// The test framework first: Xlib's macros (Bool, None) would break its names.
#include "x11_typing_fixture.h"
// clang-format off
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
// clang-format on

#include <poll.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/x11/x11_windows.h"
#include "shell_tools.h"

namespace tavrin::testing {
namespace {

// With and without a window manager: the window in front is its
// _NET_ACTIVE_WINDOW, or the window holding the input focus.
class LineStartFromEvents : public X11Typing, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    X11Typing::SetUp();
    if (IsSkipped()) return;
    if (GetParam()) {
      window_manager_ = start_openbox(xvfb_->display());
      if (!window_manager_) TAVRIN_SKIP_OUTSIDE_CI("openbox could not be started");
    }
    user_ = XOpenDisplay(xvfb_->display().c_str());
    ASSERT_NE(user_, nullptr);
    if (!xvfb_->set_keymap("us,ru")) TAVRIN_SKIP_OUTSIDE_CI("the X server did not take us,ru");
    client_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{TAVRIN_KEY_REPORT_CLIENT, kClientTitle}, xvfb_->display());
    ASSERT_EQ(client_->read_until("READY\n", 15s), "READY\n");
    client_->clear_output();
    bring_to_front(kClientTitle);
    desktop_ = X11Desktop::open(xvfb_->display());
    ASSERT_TRUE(desktop_);
    // The first line's look finds the window and asks for its events, the
    // second's trusts what it finds: from the third on, none is asked.
    type("a");
    type("b");
    ASSERT_EQ(received("ab"), "ab");
    client_->clear_output();
  }

  void TearDown() override {
    desktop_.reset();
    client_.reset();
    window_manager_.reset();
    if (!user_) return;
    XkbLockModifiers(user_, XkbUseCoreKbd, LockMask, 0);
    XkbLockGroup(user_, XkbUseCoreKbd, 0);
    // A window manager that was stopped leaves its marks on the root window.
    const Window root = DefaultRootWindow(user_);
    XDeleteProperty(user_, root, XInternAtom(user_, "_NET_SUPPORTING_WM_CHECK", False));
    XDeleteProperty(user_, root, XInternAtom(user_, "_NET_ACTIVE_WINDOW", False));
    // Its start is awaited by the desktops it makes.
    XDeleteProperty(user_, root, XInternAtom(user_, "_NET_CURRENT_DESKTOP", False));
    XCloseDisplay(user_);
  }

  // The user (another client) activates the window, as a pager or a click would.
  void bring_to_front(const std::string& title) {
    X11Windows windows(user_);
    ASSERT_TRUE(wait_until([&] { return windows.activate_by_title(title); })) << title;
    ASSERT_TRUE(wait_until([&] { return windows.foreground_title() == title; })) << title;
  }

  // Both names a window may carry, as a program renaming itself sets them.
  void rename_front(const std::string& title) {
    const Window window = X11Windows(user_).foreground_window().window;
    const auto* bytes = reinterpret_cast<const unsigned char*>(title.c_str());
    const int length = static_cast<int>(title.size());
    XChangeProperty(user_, window, XInternAtom(user_, "_NET_WM_NAME", False),
                    XInternAtom(user_, "UTF8_STRING", False), 8, PropModeReplace, bytes, length);
    XChangeProperty(user_, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes, length);
    XSync(user_, False);
  }

  Display* user_ = nullptr;
  std::unique_ptr<ChildProcess> window_manager_;
};

TEST_P(LineStartFromEvents, TheWindowInFrontRenamedRunGetsNothingUntilRenamedBack) {
  if (IsSkipped() || HasFatalFailure()) return;
  rename_front("RUN");
  type("c");
  EXPECT_EQ(client_->read_until("c", 500ms), "") << "typed into the window titled RUN";
  rename_front(kClientTitle);
  type("d");
  EXPECT_EQ(received("d"), "d");
}

// The window the user brings to the front is another one, and its title is
// the one looked at.
TEST_P(LineStartFromEvents, AWindowTitledRunThatTheUserActivatedGetsNothing) {
  if (IsSkipped() || HasFatalFailure()) return;
  ChildProcess guarded({TAVRIN_KEY_REPORT_CLIENT, "RUN"}, xvfb_->display());
  ASSERT_EQ(guarded.read_until("READY\n", 15s), "READY\n");
  guarded.clear_output();
  bring_to_front("RUN");
  type("c");
  EXPECT_EQ(guarded.read_until("c", 500ms), "") << "typed into the window titled RUN";
  bring_to_front(kClientTitle);
  type("d");
  EXPECT_EQ(received("d"), "d");
}

// Locked CapsLock would turn "Ab1" into "aB1" unless the line turns it off.
TEST_P(LineStartFromEvents, CapsLockLockedByTheUserIsOffForTheLineAndOnAfterIt) {
  if (IsSkipped() || HasFatalFailure()) return;
  XkbLockModifiers(user_, XkbUseCoreKbd, LockMask, LockMask);
  XSync(user_, False);
  type("Ab1");
  EXPECT_EQ(received("Ab1"), "Ab1");
  EXPECT_TRUE(desktop_->lock_on(LockKey::CapsLock));
}

// On the Russian group the keys of "q" and "a" type "й" and "ф".
TEST_P(LineStartFromEvents, AGroupSwitchedByTheUserIsTheOneTheLineIsTypedOn) {
  if (IsSkipped() || HasFatalFailure()) return;
  XkbLockGroup(user_, XkbUseCoreKbd, 1);
  XSync(user_, False);
  type("qa\xE9");
  EXPECT_EQ(received("qa\xC3\xA9"), "qa\xC3\xA9");
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, LineStartFromEvents, ::testing::Values(false, true),
                         [](const auto& info) {
                           return std::string(info.param ? "Openbox" : "NoWindowManager");
                         });

}  // namespace
}  // namespace tavrin::testing

namespace tavrin::testing {
namespace {

// The loop reads the desktop's connection between lines; a server that went
// away stops that reading instead of ending the program inside Xlib.
TEST(X11DesktopConnection, AServerThatWentAwayIsToldAndTheProgramGoesOn) {
  auto xvfb = std::make_unique<XvfbSession>();
  if (!xvfb->started()) TAVRIN_SKIP_OUTSIDE_CI("Xvfb could not start");
  auto desktop = X11Desktop::open(xvfb->display());
  ASSERT_TRUE(desktop);
  EXPECT_TRUE(desktop->dispatch());
  xvfb.reset();
  pollfd readable{desktop->descriptor(), POLLIN, 0};
  ASSERT_EQ(poll(&readable, 1, 5000), 1);
  EXPECT_FALSE(desktop->dispatch());
}

}  // namespace
}  // namespace tavrin::testing
