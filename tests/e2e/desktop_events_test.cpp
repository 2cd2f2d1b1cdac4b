// The desktop's events on a real X server: the front-window tracker with and
// without a window manager, keyboard capture and the mouse commands of the
// headless program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "../integration/config_files.h"
#include "desktop/front_window_tracker.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_desktop_events.h"
#include "shell_tools.h"
#include "skip_outside_ci.h"
#include "x_keyboard_probe.h"
#include "x_session.h"

// Xlib's macros (None) clash with the test framework's names, so Xlib comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tavrin::testing {
namespace {

using namespace std::chrono_literals;

bool run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Handles the connection's events until `done` holds or the time is up.
bool pump_until(X11DesktopEvents& events, const std::function<bool()>& done,
                std::chrono::milliseconds timeout = 5s) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd poll_fd{events.descriptor(), POLLIN, 0};
    if (!events.queued()) poll(&poll_fd, 1, static_cast<int>(std::min<long>(left.count(), 100)));
    events.dispatch();
  }
  return true;
}

class FrontWindowEvents : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!xvfb.started()) TAVRIN_SKIP_OUTSIDE_CI("Xvfb could not be started");
    if (GetParam()) {
      window_manager = start_openbox(xvfb.display());
      if (!window_manager) TAVRIN_SKIP_OUTSIDE_CI("openbox could not be started");
    }
    events = X11DesktopEvents::open(xvfb.display());
    desktop = X11Desktop::open(xvfb.display());
    ASSERT_TRUE(events && desktop);
  }

  std::unique_ptr<ChildProcess> client(const std::string& title, int x, int y, int border = 0) {
    auto process = std::make_unique<ChildProcess>(
        std::vector<std::string>{TAVRIN_POINTER_REPORT_CLIENT, title, std::to_string(x),
                                 std::to_string(y), "200", "150", std::to_string(border)},
        xvfb.display());
    EXPECT_EQ(process->read_until("READY\n", 15s), "READY\n") << title;
    return process;
  }

  void bring_to_front(FrontWindowTracker& tracker, const std::string& title) {
    ASSERT_TRUE(desktop->activate_by_title(title));
    EXPECT_TRUE(pump_until(*events, [&] { return tracker.record().title == title; }))
        << "recorded: " << tracker.record().title;
  }

  XvfbSession xvfb;
  std::unique_ptr<ChildProcess> window_manager;
  std::unique_ptr<X11DesktopEvents> events;
  std::unique_ptr<X11Desktop> desktop;
};

TEST_P(FrontWindowEvents, TwoClientsInTurnAndAMoveOfTenPixelsAreRecorded) {
  const auto first = client("First client", 40, 60);
  const auto second = client("Second client", 300, 200);
  FrontWindowTracker tracker(events->front_window_watch(), nullptr);
  int refreshes = 0;
  const auto refreshing = tracker.on_buttons_refresh([&] { ++refreshes; });

  bring_to_front(tracker, "First client");
  const long first_handle = tracker.record().handle;
  if (!GetParam()) {
    // Without a window manager the window is where the client put it.
    EXPECT_EQ(tracker.record().left, 40 * 15);
    EXPECT_EQ(tracker.record().top, 60 * 15);
  }
  bring_to_front(tracker, "Second client");
  EXPECT_NE(tracker.record().handle, first_handle);
  bring_to_front(tracker, "First client");
  EXPECT_EQ(tracker.record().handle, first_handle);
  EXPECT_GE(refreshes, 3);

  const std::string move =
      "DISPLAY=" + xvfb.display() + " xdotool windowmove " + std::to_string(first_handle);
  ASSERT_TRUE(run(move + " 120 100"));
  ASSERT_TRUE(pump_until(*events, [&] { return tracker.record().left != 40 * 15; }));
  const int left = tracker.record().left;
  const int refreshed = refreshes;
  ASSERT_TRUE(run(move + " 130 100"));
  EXPECT_TRUE(pump_until(*events, [&] { return tracker.record().left == left + 150; }))
      << "left " << tracker.record().left << " after " << left;
  EXPECT_GT(refreshes, refreshed);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, FrontWindowEvents, ::testing::Values(false, true),
                         [](const auto& info) {
                           return info.param ? "WithOpenbox" : "WithoutWindowManager";
                         });

// Without a window manager nobody sets the focus: it stays at the pointer
// (PointerRoot), and the window under the pointer is the one keys go to.
class FocusAtThePointer : public FrontWindowEvents {};

TEST_P(FocusAtThePointer, TheWindowUnderThePointerIsRecordedAtItsOuterCorner) {
  const auto first = client("First client", 40, 60, 1);
  const auto second = client("Second client", 300, 200, 1);
  FrontWindowTracker tracker(events->front_window_watch(), nullptr);
  const std::string move_pointer = "DISPLAY=" + xvfb.display() + " xdotool mousemove ";
  ASSERT_TRUE(run(move_pointer + "100 100"));
  ASSERT_TRUE(pump_until(*events, [&] { return tracker.record().title == "First client"; }))
      << "recorded: " << tracker.record().title;
  EXPECT_EQ(tracker.record().left, 40 * 15);  // the corner outside its 1-pixel border
  EXPECT_EQ(tracker.record().top, 60 * 15);
  EXPECT_EQ(desktop->foreground_title(), "First client");
  ASSERT_TRUE(run(move_pointer + "350 250"));
  EXPECT_TRUE(pump_until(*events, [&] { return tracker.record().title == "Second client"; }))
      << "recorded: " << tracker.record().title;
  EXPECT_EQ(tracker.record().left, 300 * 15);
}

INSTANTIATE_TEST_SUITE_P(WithoutWindowManager, FocusAtThePointer, ::testing::Values(false));

// The headless program with keyboard capture on and its standard input a
// pipe the test writes test sends into.
class HeadlessDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb.started()) TAVRIN_SKIP_OUTSIDE_CI("Xvfb could not be started");
    root = std::filesystem::temp_directory_path() /
           ("tavrin-desktop-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root / "Velmora.CFG");
    // Capture on and keyboard output off, or the other way round; every section but the
    // plugin's on.
    using enum GeneralLine;
    const std::string general = general_cfg({{Delay, ".2"},
                                             {SerialSettings, "9600,None,8,1,.2,"},
                                             {KeyboardCapture, typing ? " 0 " : " 1 "},
                                             {OutputKeyboard, typing ? " 1 " : " 0 "},
                                             {PasswordEnd, "ZAP"}});
    std::ofstream(root / "Velmora.CFG" / "GENERAL.CFG", std::ios::binary) << general;
    std::filesystem::create_directories(root / "ports");
    std::filesystem::create_symlink(root / "no-device", root / "ports" / "COM1");
    const auto input = root / "input";
    ASSERT_EQ(mkfifo(input.c_str(), 0600), 0);
    ::setenv("TAVRIN_ROOT", root.c_str(), 1);
    tavrin = std::make_unique<ChildProcess>(
        std::vector<std::string>{"sh", "-c", "LC_ALL=C.UTF-8 exec \"$0\" --headless < \"$1\"",
                                 TAVRIN_BINARY, input.string()},
        xvfb.display());
    input_fd = ::open(input.c_str(), O_WRONLY);
    ASSERT_GE(input_fd, 0);
    // Its first trace line says it reads its input.
    send("started");
    ASSERT_TRUE(tavrin->read_until_contains("started", 10s)) << tavrin->read_until("", 0ms);
  }
  void TearDown() override {
    if (input_fd >= 0) ::close(input_fd);
    tavrin.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  void send(const std::string& line) {
    const std::string bytes = line + "\n";
    ASSERT_EQ(::write(input_fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  bool traced(const std::string& text) { return tavrin->read_until_contains(text, 5s); }

  XvfbSession xvfb;
  bool typing = false;  // keyboard output on and capture off
  std::filesystem::path root;
  std::unique_ptr<ChildProcess> tavrin;
  int input_fd = -1;
};

TEST_F(HeadlessDesktop, KeysPressedOnTheDesktopBecomeKeyboardLines) {
  ASSERT_TRUE(run("DISPLAY=" + xvfb.display() + " xdotool key shift+a"));
  EXPECT_TRUE(traced("RX KB:{SHIFT}A = ")) << tavrin->read_until("", 0ms);
  ASSERT_TRUE(run("DISPLAY=" + xvfb.display() + " xdotool key ctrl+alt+Delete"));
  EXPECT_TRUE(traced("RX KB:{CTRL}{ALT}{DEL} = ")) << tavrin->read_until("", 0ms);
  // The keypad's 5 with NumLock off is the same "5" as the top row's; F5 is named.
  ASSERT_TRUE(run("DISPLAY=" + xvfb.display() + " xdotool key KP_Begin F5"));
  EXPECT_TRUE(traced("RX KB:5 = ")) << tavrin->read_until("", 0ms);
  EXPECT_TRUE(traced("RX KB:{F5} = ")) << tavrin->read_until("", 0ms);
}

// Openbox grabs the keyboard for its shortcuts (Alt+Tab); the keys around
// them are all reported, none with an Alt held from before.
class HeadlessDesktopUnderOpenbox : public HeadlessDesktop {
 protected:
  void SetUp() override {
    if (!xvfb.started()) TAVRIN_SKIP_OUTSIDE_CI("Xvfb could not be started");
    window_manager = start_openbox(xvfb.display());
    if (!window_manager) TAVRIN_SKIP_OUTSIDE_CI("openbox could not be started");
    HeadlessDesktop::SetUp();
  }
  std::unique_ptr<ChildProcess> window_manager;
};

TEST_F(HeadlessDesktopUnderOpenbox, KeysAroundWindowManagerShortcutsAreAllReported) {
  // Two windows for Alt+Tab to cycle through, which openbox does holding a grab.
  std::vector<std::unique_ptr<ChildProcess>> windows;
  for (const char* title : {"First", "Second"}) {
    windows.push_back(std::make_unique<ChildProcess>(
        std::vector<std::string>{TAVRIN_POINTER_REPORT_CLIENT, title, "0", "0", "300", "200"},
        xvfb.display()));
    ASSERT_EQ(windows.back()->read_until("READY\n", 15s), "READY\n");
  }
  ASSERT_TRUE(run("DISPLAY=" + xvfb.display() + " xdotool key x alt+Tab a b Alt_L c F4 d"));
  ASSERT_TRUE(traced("RX KB:D = ")) << tavrin->read_until("", 0ms);
  std::string reported;
  std::istringstream trace(tavrin->read_until("", 0ms));
  for (std::string line; std::getline(trace, line);) {
    const size_t at = line.find("RX KB:");
    if (at != std::string::npos) reported += line.substr(at + 6, line.find(" = ") - at - 6) + " ";
  }
  EXPECT_EQ(reported, "X {ALT}{TAB} A B C {F4} D ");
}

// The "<>" key of ISO keyboards: keycode 94, named LSGT on a pc105 keymap.
TEST_F(HeadlessDesktop, TheLessGreaterKeyIsReported) {
  ASSERT_TRUE(run("setxkbmap -display " + xvfb.display() + " -model pc105 us"));
  ASSERT_TRUE(tap_keycode(xvfb.display(), 94));
  EXPECT_TRUE(traced("RX KB:\\ = ")) << tavrin->read_until("", 0ms);
}

class HeadlessTyping : public HeadlessDesktop {
 protected:
  HeadlessTyping() { typing = true; }
};

// The window in front closed just before a line is typed: the request that failed on it is
// traced with the request and the window.
TEST_F(HeadlessTyping, AnXErrorIsTracedWithTheRequestThatCausedIt) {
  Display* display = XOpenDisplay(xvfb.display().c_str());
  ASSERT_NE(display, nullptr);
  const Window root_window = DefaultRootWindow(display);
  const Window gone = XCreateSimpleWindow(display, root_window, 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(display, gone);
  for (const auto& [name, value] : {std::pair{"_NET_SUPPORTING_WM_CHECK", root_window},
                                    std::pair{"_NET_ACTIVE_WINDOW", gone}}) {
    const long id = static_cast<long>(value);
    XChangeProperty(display, root_window, XInternAtom(display, name, False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&id), 1);
  }
  XCloseDisplay(display);
  send("typed");
  EXPECT_TRUE(traced("X11:BadWindow (invalid Window parameter) from X_GetProperty (opcode 20.0)"))
      << tavrin->read_until("", 0ms);
}

// Lines that come faster than they are typed are typed in the order they came.
TEST_F(HeadlessTyping, ABurstOfLinesOnStandardInputIsTypedInOrder) {
  ChildProcess client({TAVRIN_KEY_REPORT_CLIENT, "Tavrin burst"}, xvfb.display());
  ASSERT_EQ(client.read_until("READY\n", 5s), "READY\n");
  client.clear_output();
  ASSERT_TRUE(X11Desktop::open(xvfb.display())->activate_by_title("Tavrin burst"));
  // The first seven lines in one read; the rest arrive while the first is typed.
  std::string burst, expected;
  for (int line = 0; line < 40; ++line) {
    const std::string number = (line < 10 ? "0" : "") + std::to_string(line);
    burst += number + " {ASCII:224}{ASCII:233}{ASCII:252}{ASCII:199}{ENTER}\n";
    expected += number + " \xC3\xA0\xC3\xA9\xC3\xBC\xC3\x87<Return>";
    if (line == 6 || line == 39) {
      ASSERT_EQ(::write(input_fd, burst.data(), burst.size()), static_cast<ssize_t>(burst.size()));
      burst.clear();
      std::this_thread::sleep_for(2ms);
    }
  }
  EXPECT_EQ(client.read_until(expected, 20s), expected);
}

TEST_F(HeadlessDesktop, MouseActionClicksTheClientAtThatPlace) {
  ChildProcess target({TAVRIN_POINTER_REPORT_CLIENT, "Click target", "0", "0", "400", "300"},
                      xvfb.display());
  ASSERT_EQ(target.read_until("READY\n", 5s), "READY\n");
  send("{MOUSE_ACTION[1500,1500,SCREEN,LEFT_CLICK]}");
  EXPECT_TRUE(target.read_until_contains("PRESS 1 100 100\n", 5s)) << target.read_until("", 0ms);
  send("{MOUSE_ACTION[3000,1500,SCREEN,right_click]}");  // only moves
  send("{MOUSE_ACTION[0,0,CURRENT,RIGHT_CLICK]}");
  EXPECT_TRUE(target.read_until_contains("PRESS 3 200 100\n", 5s));
  EXPECT_EQ(target.read_until("", 0ms), "READY\nPRESS 1 100 100\nPRESS 3 200 100\n");
}

// Without a window manager the focus stays at the pointer: the window under
// it is the one "WIN" positions count from, from its outer corner.
TEST_F(HeadlessDesktop, MouseActionCountsFromTheWindowUnderThePointer) {
  ChildProcess target(
      {TAVRIN_POINTER_REPORT_CLIENT, "Click target", "200", "100", "400", "300", "1"},
      xvfb.display());
  ASSERT_EQ(target.read_until("READY\n", 5s), "READY\n");
  ASSERT_TRUE(run("DISPLAY=" + xvfb.display() + " xdotool mousemove 500 300"));
  std::this_thread::sleep_for(
      200ms);  // for the program to see the window map and the pointer enter
  send("{MOUSE_ACTION[1500,750,WIN,LEFT_CLICK]}");
  EXPECT_TRUE(traced("CMD:{MOUSE_ACTION[")) << tavrin->read_until("", 0ms);
  EXPECT_TRUE(target.read_until_contains("PRESS 1 300 150\n", 5s)) << target.read_until("", 0ms);
}

TEST_F(HeadlessDesktop, CopyClipFillsTheDisplaysClipboardAndClipboardReadsIt) {
  const auto pasted = [&](const std::string& expected) {
    const std::string paste = "DISPLAY=" + xvfb.display() + " xclip -o -selection clipboard";
    std::string text;
    for (int tries = 0; tries < 50 && text != expected; ++tries) {
      std::this_thread::sleep_for(100ms);
      text = output_of(paste + " 2>/dev/null");
    }
    return text;
  };
  send("{COPY_CLIP[Order 42, lot AB]}");
  EXPECT_EQ(pasted("Order 42, lot AB"), "Order 42, lot AB");
  // A test send is UTF-8 text, as the terminal writes it.
  send("{COPY_CLIP[Café €5]}");
  EXPECT_EQ(pasted("Café €5"), "Café €5");

  // Another program's text: Tavrin reads it as the owner hands it over.
  ASSERT_TRUE(
      run("printf 'from xclip' | DISPLAY=" + xvfb.display() + " xclip -i -selection clipboard"));
  ASSERT_EQ(pasted("from xclip"), "from xclip");  // xclip owns it once its child runs
  send("{COPY_CLIP[seen:{CLIPBOARD}]}");
  EXPECT_TRUE(traced("CMD:{COPY_CLIP[seen:from xclip]}")) << tavrin->read_until("", 0ms);
  EXPECT_EQ(pasted("seen:from xclip"), "seen:from xclip");

  // A new owner's text replaces the one read before.
  ASSERT_TRUE(
      run("printf 'second' | DISPLAY=" + xvfb.display() + " xclip -i -selection clipboard"));
  ASSERT_EQ(pasted("second"), "second");
  send("{COPY_CLIP[now:{CLIPBOARD}]}");
  EXPECT_TRUE(traced("CMD:{COPY_CLIP[now:second]}")) << tavrin->read_until("", 0ms);
}

// A program that takes the clipboard and never answers for it: the line that
// reads the clipboard goes on at once with nothing in its place, and the trace
// says why. Waiting for that owner would hold the whole program for as long as
// the wait lasts (a second at least), so the bound below tells a wait apart
// from none with a wide margin.
TEST_F(HeadlessDesktop, AClipboardOwnerThatNeverAnswersHoldsNothingUp) {
  Display* owner = XOpenDisplay(xvfb.display().c_str());
  ASSERT_NE(owner, nullptr);
  const Window window = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(owner, "CLIPBOARD", False);
  XSetSelectionOwner(owner, clipboard, window, CurrentTime);
  XSync(owner, False);
  ASSERT_EQ(XGetSelectionOwner(owner, clipboard), window);

  const auto start = std::chrono::steady_clock::now();
  send("{COPY_CLIP[seen:{CLIPBOARD}]}");
  EXPECT_TRUE(traced("CMD:{COPY_CLIP[seen:]}")) << tavrin->read_until("", 0ms);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, 1s);
  EXPECT_TRUE(traced("X11:the clipboard's owner")) << tavrin->read_until("", 0ms);
  XCloseDisplay(owner);
}

}  // namespace
}  // namespace tavrin::testing
