// Errors the X server sends are told with the request that caused them, once while they repeat,
// to the connection that made the request.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_desktop_events.h"
#include "skip_outside_ci.h"
#include "x_session.h"

// Xlib's macros (None) clash with the test framework's names, so Xlib comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tavrin::testing {
namespace {

std::string hex(unsigned long id) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", id);
  return text;
}

// The root window's properties as a window manager sets them, naming as active a window that
// has been destroyed: what a program sees when the window in front closes under it.
class VanishedActiveWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb.started()) TAVRIN_SKIP_OUTSIDE_CI("Xvfb could not be started");
    manager = XOpenDisplay(xvfb.display().c_str());
    ASSERT_NE(manager, nullptr);
    const Window root = DefaultRootWindow(manager);
    set_window_property(root, "_NET_SUPPORTING_WM_CHECK", root);
    desktop = X11Desktop::open(xvfb.display(), [this](const std::string& e) { told.push_back(e); });
    events = X11DesktopEvents::open(xvfb.display(),
                                    [this](const std::string& e) { events_told.push_back(e); });
    ASSERT_TRUE(desktop && events);
  }
  void TearDown() override {
    if (manager) XCloseDisplay(manager);
  }

  // A window id that no window has any more.
  Window vanished_window() {
    const Window window =
        XCreateSimpleWindow(manager, DefaultRootWindow(manager), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(manager, window);
    XSync(manager, False);
    return window;
  }
  void make_active(Window window) {
    set_window_property(DefaultRootWindow(manager), "_NET_ACTIVE_WINDOW", window);
  }
  void set_window_property(Window on, const char* name, Window value) {
    const long id = static_cast<long>(value);
    XChangeProperty(manager, on, XInternAtom(manager, name, False), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&id), 1);
    XSync(manager, False);
  }

  XvfbSession xvfb;
  Display* manager = nullptr;
  std::unique_ptr<X11Desktop> desktop;
  std::unique_ptr<X11DesktopEvents> events;
  std::vector<std::string> told;
  std::vector<std::string> events_told;
};

TEST_F(VanishedActiveWindow, ErrorNamesTheRequestItsTextAndTheWindow) {
  const Window gone = vanished_window();
  make_active(gone);
  EXPECT_EQ(desktop->foreground_title(), "<" + std::to_string(gone) + ">");
  ASSERT_EQ(told.size(), 1u) << "the title's two reads fail alike and are told once";
  EXPECT_NE(told[0].find("BadWindow"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("X_GetProperty"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("opcode 20.0"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find(hex(gone)), std::string::npos) << told[0];
}

TEST_F(VanishedActiveWindow, RepeatedErrorIsToldOnceAndANewOneAgain) {
  const Window first = vanished_window();
  make_active(first);
  desktop->foreground_title();
  desktop->foreground_title();
  ASSERT_EQ(told.size(), 1u);
  const Window second = vanished_window();
  make_active(second);
  desktop->foreground_title();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[1].find(hex(second)), std::string::npos) << told[1];
}

TEST_F(VanishedActiveWindow, ErrorGoesToTheConnectionThatMadeTheRequest) {
  make_active(vanished_window());
  events->front_window_watch().front_window();
  EXPECT_TRUE(told.empty());
  ASSERT_FALSE(events_told.empty());
  EXPECT_NE(events_told[0].find("BadWindow"), std::string::npos) << events_told[0];
  desktop->foreground_title();
  EXPECT_EQ(told.size(), 1u);
}

// The title of the window found in front last time is asked for on the guess that it is still
// in front: a wrong guess must neither give its title nor, when that window has closed since,
// tell an error.
TEST_F(VanishedActiveWindow, TheWindowInFrontBeforeGivesNoTitleAndNoErrorOnceItHasGone) {
  const auto titled = [this](const char* title) {
    const Window window =
        XCreateSimpleWindow(manager, DefaultRootWindow(manager), 0, 0, 10, 10, 0, 0, 0);
    XStoreName(manager, window, title);
    return window;
  };
  const Window first = titled("first");
  const Window second = titled("second");
  make_active(first);
  EXPECT_EQ(desktop->foreground_title(), "first");
  make_active(second);
  EXPECT_EQ(desktop->foreground_title(), "second");
  make_active(first);
  EXPECT_EQ(desktop->foreground_title(), "first");
  make_active(second);
  XDestroyWindow(manager, first);
  XSync(manager, False);
  EXPECT_EQ(desktop->foreground_title(), "second");
  EXPECT_EQ(desktop->foreground_title(), "second");
  EXPECT_TRUE(told.empty()) << told.front();
}

}  // namespace
}  // namespace tavrin::testing
