// On-screen buttons of the desktop program under an Xvfb of the test's own, with and without a
// window manager: a button of DEFAULT_BUTTONS.CFG appears at its place while its application's
// window is in front, hides while another window is, and a click on it types its string into
// that application, which keeps the focus; opening and locking the configuration neither moves
// nor loses a button; a held press-and-release button types both its texts; the text goes to the
// very window that was in front; the control panel's Window Title can be cancelled; the message
// about too many buttons comes up above them; buttons of two window-title rules change together
// at their places, and a click between two of them reaches the window beneath.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../integration/config_files.h"
#include "shell_tools.h"
#include "skip_outside_ci.h"
#include "x_session.h"

namespace tavrin::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// One line of a button file: 100 by 40 pixels, the face colour of the desktop.
std::string button_line(int number, const std::string& text, const std::string& send, int x, int y,
                        const std::string& titles = "") {
  char line[8];
  std::snprintf(line, sizeof line, "%03d", number);
  std::string result = line;
  for (const std::string& field :
       {text, send, std::to_string(x), std::to_string(y), std::string("1500"), std::string("600"),
        titles, std::string("-2147483633"), std::string("DejaVu Sans"), std::string("0"),
        std::string("0"), std::string("DejaVu Sans"), std::string("9"), std::string("0"),
        std::string("0"), std::string(), std::string("0")}) {
    result += '\xFB' + field;
  }
  return result + "\r\n";
}

// One button, "Type", over the window "Key report", 300 by 200 pixels from the corner.
std::string button_file() { return button_line(0, "Type", "abc123", 4500, 3000, "KEY REPORT"); }

constexpr const char* kPassword = "open.settings.panel.ok";

class OnScreenButtons : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!xvfb.started()) TAVRIN_SKIP_OUTSIDE_CI("Xvfb could not be started");
    xdotool = "DISPLAY=" + xvfb.display() + " timeout 30 xdotool ";
    if (GetParam()) {
      window_manager = start_openbox(xvfb.display());
      if (!window_manager) TAVRIN_SKIP_OUTSIDE_CI("openbox could not be started");
    }
    char root_template[] = "/tmp/tavrin-buttons-XXXXXX";
    root = ::mkdtemp(root_template);
    directory = root / "Velmora.CFG";
    fs::create_directories(directory);
    // Keyboard output on, the serial port off, every other section on.
    std::ofstream(directory / "GENERAL.CFG", std::ios::binary)
        << general_cfg({{GeneralLine::OutputKeyboard, " 1 "}, {GeneralLine::EnableSerial, " 0 "}});
    std::ofstream(directory / "PASSWORD.TAG", std::ios::binary) << "";
    ::setenv("TAVRIN_ROOT", root.c_str(), 1);
  }
  // The program with these buttons, its main window found unless told.
  void start(const std::string& buttons, bool main_window_expected = true) {
    std::ofstream(buttons_file(), std::ios::binary) << buttons;
    tavrin =
        std::make_unique<ChildProcess>(std::vector<std::string>{TAVRIN_BINARY}, xvfb.display());
    if (!main_window_expected) return;
    main_window =
        first_line(output_of(xdotool + "search --sync --name '^Tavrin Serial' 2>/dev/null"));
    ASSERT_FALSE(main_window.empty());
  }
  fs::path buttons_file() const { return directory / "DEFAULT_BUTTONS.CFG"; }
  void TearDown() override {
    tavrin.reset();
    window_manager.reset();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  std::unique_ptr<ChildProcess> client(const std::string& title) {
    auto process = std::make_unique<ChildProcess>(
        std::vector<std::string>{TAVRIN_KEY_REPORT_CLIENT, title}, xvfb.display());
    EXPECT_EQ(process->read_until("READY\n", 15s), "READY\n") << title;
    return process;
  }
  std::string window_of(const std::string& title) {
    return first_line(output_of(xdotool + "search --name '^" + title + "$' 2>/dev/null"));
  }
  void bring_to_front(const std::string& title) {
    const std::string id = window_of(title);
    ASSERT_FALSE(id.empty()) << title;
    const std::string how = GetParam() ? "windowactivate --sync " : "windowfocus --sync ";
    ASSERT_EQ(std::system((xdotool + how + id).c_str()), 0);
    ASSERT_TRUE(wait_until([&] { return focused() == id; })) << title;
  }
  std::unique_ptr<ChildProcess> pointer_client(const std::string& title, const std::string& x,
                                               const std::string& y, const std::string& width,
                                               const std::string& height) {
    auto process = std::make_unique<ChildProcess>(
        std::vector<std::string>{TAVRIN_POINTER_REPORT_CLIENT, title, x, y, width, height},
        xvfb.display());
    EXPECT_EQ(process->read_until("READY\n", 15s), "READY\n") << title;
    return process;
  }
  std::string focused() { return first_line(output_of(xdotool + "getwindowfocus 2>/dev/null")); }
  // The shown button window ("RUN" is its title in use mode).
  std::string shown_button() {
    return first_line(output_of(xdotool + "search --onlyvisible --name '^RUN$' 2>/dev/null"));
  }
  // A window's place on the screen and its size: "300,200 100x40". (A button may lie in a
  // window of the program's own, so the place is read as xwininfo gives it, from the root.)
  std::string geometry(const std::string& id) {
    const std::string text = output_of("DISPLAY=" + xvfb.display() + " xwininfo -id " + id);
    const auto value = [&](const std::string& label) {
      const size_t at = text.find(label);
      return at == std::string::npos ? std::string("?")
                                     : std::to_string(std::atoi(text.c_str() + at + label.size()));
    };
    return value("Absolute upper-left X:") + "," + value("Absolute upper-left Y:") + " " +
           value("Width:") + "x" + value("Height:");
  }
  std::vector<std::string> visible(const std::string& title) {
    std::vector<std::string> ids;
    std::istringstream lines(
        output_of(xdotool + "search --onlyvisible --name '^" + title + "$' 2>/dev/null"));
    for (std::string id; std::getline(lines, id);) ids.push_back(id);
    return ids;
  }
  // The top-left corners of the shown button windows, sorted.
  std::vector<std::string> button_places() {
    std::vector<std::string> places;
    for (const std::string& id : visible("RUN")) {
      const std::string place = geometry(id);
      places.push_back(place.substr(0, place.find(' ')));
    }
    std::sort(places.begin(), places.end());
    return places;
  }
  // The top-level window (a child of the root) each window lies in, and the top-level windows
  // from the bottom of the stack up.
  struct WindowTree {
    std::map<long, long> top_level_of;
    std::vector<long> stack;
  };
  WindowTree window_tree() {
    WindowTree tree;
    std::istringstream lines(
        output_of("DISPLAY=" + xvfb.display() + " xwininfo -root -tree 2>/dev/null"));
    size_t top_indent = std::string::npos;
    long top = 0;
    for (std::string line; std::getline(lines, line);) {
      const size_t at = line.find("0x");
      if (at == std::string::npos || line.find("indow id:") != std::string::npos) continue;
      const long id = std::stol(line.substr(at), nullptr, 16);
      if (top_indent == std::string::npos) top_indent = at;
      if (at == top_indent) {
        top = id;
        tree.stack.insert(tree.stack.begin(), id);  // xwininfo lists the top first
      }
      tree.top_level_of[id] = top;
    }
    return tree;
  }
  void run(const std::string& command) {
    ASSERT_EQ(std::system((xdotool + command).c_str()), 0) << command;
  }
  // The password field: a click empties it, which locks (and saves) an open configuration.
  void click_password_field() { run("mousemove --window " + main_window + " 98 17 click 1"); }
  void unlock() {
    click_password_field();
    run(std::string("type --delay 5 ") + kPassword);
  }
  // Locks and waits until the button file has been written again and the buttons are back.
  void lock_and_wait_for_save(size_t buttons) {
    const auto before = fs::last_write_time(buttons_file());
    click_password_field();
    ASSERT_TRUE(wait_until([&] { return fs::last_write_time(buttons_file()) != before; }))
        << "the buttons were not saved";
    ASSERT_TRUE(wait_until([&] { return visible("RUN").size() == buttons; }))
        << visible("RUN").size() << " buttons shown";
  }

  XvfbSession xvfb;
  std::string xdotool;
  std::unique_ptr<ChildProcess> window_manager;
  fs::path root;
  fs::path directory;
  std::string main_window;
  std::unique_ptr<ChildProcess> tavrin;
};

TEST_P(OnScreenButtons, ShownOverItsApplicationHiddenOverAnotherAndTypesWithoutTakingTheFocus) {
  start(button_file());
  const auto report = client("Key report");
  const auto other = client("Other window");
  bring_to_front("Key report");
  ASSERT_TRUE(wait_until([&] { return !shown_button().empty(); }))
      << "the button did not appear over its window";
  const std::string button = shown_button();
  EXPECT_EQ(geometry(button), "300,200 100x40");

  bring_to_front("Other window");
  EXPECT_TRUE(wait_until([&] { return shown_button().empty(); }))
      << "the button stayed over another window";

  bring_to_front("Key report");
  ASSERT_TRUE(wait_until([&] { return !shown_button().empty(); }));
  const std::string client_window = focused();
  report->clear_output();
  ASSERT_EQ(std::system((xdotool + "mousemove 350 220 click 1").c_str()), 0);
  EXPECT_EQ(report->read_until("abc123", 10s), "abc123");
  EXPECT_EQ(focused(), client_window) << "the click took the focus from the application";
  EXPECT_FALSE(shown_button().empty());
}

TEST_P(OnScreenButtons, UnlockAndLockTwiceLeavesEveryRecordAndEveryButtonInItsPlace) {
  // Positions that are not whole pixels keep their twips.
  const std::string buttons =
      button_line(0, "A", "a", 6010, 1600) + button_line(1, "B", "b", 8000, 1600) +
      button_line(2, "C", "c", 6010, 3005) + button_line(3, "D", "d", 7190, 4500);
  const std::vector<std::string> places = {"400,106", "400,200", "479,300", "533,106"};
  start(buttons);
  ASSERT_TRUE(wait_until([&] { return visible("RUN").size() == 4; }));
  EXPECT_EQ(button_places(), places);
  for (int cycle = 1; cycle <= 2; ++cycle) {
    unlock();
    ASSERT_TRUE(wait_until([&] { return visible("EDIT THIS BUTTON").size() == 4; }))
        << "cycle " << cycle << ": " << visible("EDIT THIS BUTTON").size() << " buttons to edit";
    lock_and_wait_for_save(4);
    EXPECT_EQ(file_bytes(buttons_file()), buttons) << "cycle " << cycle;
    EXPECT_EQ(button_places(), places) << "cycle " << cycle;
  }
  // Shown again after the cycles: {BUTTON_SHOW[ALL]} finds nothing to bring back.
  EXPECT_EQ(visible("RUN").size(), 4u);
}

TEST_P(OnScreenButtons, ADragInEditModeMovesTheButtonAndItsRecord) {
  start(button_line(0, "A", "a", 6000, 1500) + button_line(1, "B", "b", 8010, 4500));
  unlock();
  ASSERT_TRUE(wait_until([&] { return visible("EDIT THIS BUTTON").size() == 2; }));
  // Button A's face, dragged 60 pixels right and 30 down.
  run("mousemove 450 120 mousedown 1 mousemove 470 130 mousemove 490 140 mousemove 510 150 "
      "mouseup 1");
  lock_and_wait_for_save(2);
  EXPECT_EQ(file_bytes(buttons_file()),
            button_line(0, "A", "a", 6900, 1950) + button_line(1, "B", "b", 8010, 4500));
  EXPECT_EQ(button_places(), (std::vector<std::string>{"460,130", "534,300"}));
}

TEST_P(OnScreenButtons, PressAndReleaseHeldForASecondTypesBothTexts) {
  const fs::path typed = root / "typed.txt";
  start(button_line(0, "Jog", "{*P}down{ENTER}{*P}{*R}up{ENTER}{*R}", 6000, 3000));
  // Below the button: without a window manager a window opened later would cover it.
  ChildProcess xterm({"xterm", "-geometry", "60x8+0+260", "-T", "Jog target", "-e", "sh", "-c",
                      "cat > " + typed.string()},
                     xvfb.display());
  ASSERT_TRUE(wait_until([&] { return fs::exists(typed); })) << "xterm did not start";
  bring_to_front("Jog target");
  ASSERT_TRUE(wait_until([&] { return !shown_button().empty(); }));
  run("mousemove 450 220 mousedown 1");
  EXPECT_TRUE(wait_until([&] { return file_bytes(typed) == "down\n"; }, 900ms))
      << "typed while held: " << file_bytes(typed);
  // The button stays held for a second on purpose: nothing may arrive during the hold.
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(file_bytes(typed), "down\n") << "the release text came while the button was held";
  run("mouseup 1");
  EXPECT_TRUE(wait_until([&] { return file_bytes(typed) == "down\nup\n"; }))
      << "typed: " << file_bytes(typed);
  // A second release text would follow within a few milliseconds: none may come.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(file_bytes(typed), "down\nup\n") << "the release text came more than once";
}

TEST_P(OnScreenButtons, TextGoesToTheWindowThatWasInFrontNotToItsNamesake) {
  start(button_line(0, "Type", "abc123", 6000, 3000));
  // Started one after the other, so each window is known to be its client's.
  const auto first = client("Twin");
  const std::string first_window = window_of("Twin");
  const auto second = client("Twin");
  std::istringstream ids(output_of(xdotool + "search --name '^Twin$' 2>/dev/null"));
  std::vector<std::string> twins;
  for (std::string id; std::getline(ids, id);) twins.push_back(id);
  ASSERT_EQ(twins.size(), 2u);
  if (twins[0] != first_window) std::swap(twins[0], twins[1]);
  // Each twin in front in turn: the click must reach exactly that one.
  for (const std::string& front : {twins[1], twins[0]}) {
    const std::string how = GetParam() ? "windowactivate --sync " : "windowfocus --sync ";
    run(how + front);
    ASSERT_TRUE(wait_until([&] { return focused() == front; }));
    first->clear_output();
    second->clear_output();
    run("mousemove 450 220 click 1");
    ChildProcess* reached = nullptr;
    ASSERT_TRUE(wait_until([&] {
      if (first->read_until_contains("abc123", 50ms)) reached = first.get();
      if (second->read_until_contains("abc123", 50ms)) reached = second.get();
      return reached != nullptr;
    })) << "no twin got the text";
    EXPECT_EQ(reached, front == twins[0] ? first.get() : second.get())
        << "the text went to the other twin";
    ChildProcess* other = reached == first.get() ? second.get() : first.get();
    EXPECT_FALSE(other->read_until_contains("abc123", 300ms)) << "both twins got the text";
    EXPECT_EQ(focused(), front);
  }
}

TEST_P(OnScreenButtons, CancelInWindowTitleLeavesTheRules) {
  const std::string buttons = button_line(0, "A", "a", 6000, 3000, "NOTEPAD") +
                              button_line(1, "B", "b", 8000, 3000, "CALC, EDITOR");
  start(buttons);
  unlock();
  ASSERT_TRUE(wait_until([&] { return visible("EDIT THIS BUTTON").size() == 2; }));
  // The open main window is taller than the test's screen: its lower part is brought up.
  run("windowmove --sync " + main_window + " 0 -60");
  run("mousemove --window " + main_window + " 168 449 click 1");  // IMG_EDIT_BUTTON
  ASSERT_TRUE(wait_until([&] { return visible("All Buttons control").size() == 1; }))
      << "the control panel did not open";
  const std::string panel = visible("All Buttons control")[0];
  run("mousemove --window " + panel + " 290 166 click 1");  // B_WIN_TITLE
  ASSERT_TRUE(wait_until([&] { return visible("Window Title").size() == 1; }))
      << "no Window Title prompt";
  const std::string prompt = visible("Window Title")[0];
  run("windowfocus --sync " + prompt + " key Escape");
  ASSERT_TRUE(wait_until([&] { return visible("Window Title").empty(); }));
  // A further question would open at once after the prompt closed: none may come.
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(visible("Snap to window").empty()) << "Cancel asked on";
  EXPECT_TRUE(wait_until([&] { return visible("All Buttons control").size() == 1; }))
      << "the panel did not come back";
  // The panel, which may have opened over the password field, out of the way.
  run("windowmove --sync " + panel + " 200 300 windowmove --sync " + main_window + " 0 0");
  lock_and_wait_for_save(0);
  EXPECT_EQ(file_bytes(buttons_file()), buttons);
}

TEST_P(OnScreenButtons, TooManyButtonsMessageComesUpAboveThemAndTakesTheKeyboard) {
  std::string buttons;
  for (int i = 0; i < 1000; ++i)
    buttons += button_line(i, "K", "k", 4000, 3300);  // under the message
  start(buttons, false);                              // the message holds the start-up
  std::string message;
  ASSERT_TRUE(wait_until(
      [&] {
        const std::vector<std::string> shown = visible("Tavrin");
        if (!shown.empty()) message = shown[0];
        return !message.empty();
      },
      60s))
      << "no message";
  // Loading, the buttons are not laid out yet: they keep the title of a new button.
  const std::vector<std::string> buttons_shown = visible("NEW BUTTON");
  ASSERT_EQ(buttons_shown.size(), 999u);
  // The message above every shown button (above the top-level window each lies in).
  const WindowTree tree = window_tree();
  const auto place = [&](const std::string& window) {
    const auto top = tree.top_level_of.find(std::stol(window));
    if (top == tree.top_level_of.end()) return -1L;
    return static_cast<long>(std::find(tree.stack.begin(), tree.stack.end(), top->second) -
                             tree.stack.begin());
  };
  const long message_place = place(message);
  ASSERT_GE(message_place, 0) << "the message is not in the window tree";
  for (const std::string& id : buttons_shown) {
    const long button_place = place(id);
    ASSERT_GE(button_place, 0) << "a button is not in the window tree";
    ASSERT_GT(message_place, button_place) << "a button is above the message";
  }
  ASSERT_TRUE(wait_until([&] { return focused() == message; }))
      << "the message did not take the keyboard";
  run("key Return");
  EXPECT_TRUE(wait_until([&] { return visible("Tavrin").empty(); })) << "Enter did not close it";
}

TEST_P(OnScreenButtons, ButtonsOfTwoRulesChangeTogetherAndTheGapBetweenThemReachesTheWindowBelow) {
  // Opened first, so that without a window manager they lie below the buttons: a window that
  // reports clicks under the buttons, and a window that reports keys.
  const auto beneath = pointer_client("Beneath", "150", "150", "450", "300");
  const auto report = client("Key report");
  // Two buttons 20 pixels apart over each window (the first hides the second on its own), one
  // button without a rule, and one that snaps to its window 10 by 200 pixels from its corner.
  std::string snapped = button_line(5, "S", "s", 150, 3000, "BENEATH");
  snapped.replace(snapped.size() - 3, 1, "1");
  start(button_line(0, "A1", "{BUTTON_HIDE[1]}", 4500, 3000, "BENEATH") +
        button_line(1, "A2", "a2", 6300, 3000, "BENEATH") +
        button_line(2, "B1", "abc123", 4500, 4500, "KEY REPORT") +
        button_line(3, "B2", "b2", 6300, 4500, "KEY REPORT") +
        button_line(4, "C", "c", 7500, 5700) + snapped);
  // The window's outer corner is where it asked to be (under openbox, its frame's corner).
  const std::string snap_place = "160,350";
  std::vector<std::string> over_beneath = {"300,200", "420,200", "500,380", snap_place};
  std::sort(over_beneath.begin(), over_beneath.end());
  const std::vector<std::string> over_report = {"300,300", "420,300", "500,380"};
  for (int round = 1; round <= 2; ++round) {
    bring_to_front("Beneath");
    EXPECT_TRUE(wait_until([&] { return button_places() == over_beneath; }))
        << "round " << round << ": " << ::testing::PrintToString(button_places());
    bring_to_front("Key report");
    EXPECT_TRUE(wait_until([&] { return button_places() == over_report; }))
        << "round " << round << ": " << ::testing::PrintToString(button_places());
  }

  bring_to_front("Beneath");
  ASSERT_TRUE(wait_until([&] { return button_places() == over_beneath; }));
  beneath->clear_output();
  run("mousemove 410 220 click 1");  // between A1 and A2
  EXPECT_TRUE(beneath->read_until_contains("PRESS 1 410 220", 5s))
      << "the click between the buttons did not reach the window below";
  beneath->clear_output();
  run("mousemove 350 220 click 1");  // on A1
  EXPECT_FALSE(beneath->read_until_contains("PRESS", 500ms))
      << "a click on a button went through it";
  EXPECT_TRUE(wait_until([&] {
    std::vector<std::string> places = {"300,200", "500,380", snap_place};
    std::sort(places.begin(), places.end());
    return button_places() == places;
  })) << "A1 did not hide A2 alone: "
      << ::testing::PrintToString(button_places());
  run("mousemove 470 220 click 1");  // where A2 was
  EXPECT_TRUE(beneath->read_until_contains("PRESS 1 470 220", 5s))
      << "the place of a hidden button still catches clicks";

  bring_to_front("Key report");
  ASSERT_TRUE(wait_until([&] { return button_places() == over_report; }));
  const std::string client_window = focused();
  report->clear_output();
  run("mousemove 350 320 click 1");  // on B1
  EXPECT_EQ(report->read_until("abc123", 10s), "abc123");
  EXPECT_EQ(focused(), client_window) << "the click took the focus from the application";
  // The rule shows the hidden button again with its group.
  bring_to_front("Beneath");
  EXPECT_TRUE(wait_until([&] { return button_places() == over_beneath; }))
      << ::testing::PrintToString(button_places());
}

INSTANTIATE_TEST_SUITE_P(WindowManager, OnScreenButtons, ::testing::Values(false, true),
                         [](const auto& info) {
                           return info.param ? "WithOpenbox" : "WithoutWindowManager";
                         });

}  // namespace
}  // namespace tavrin::testing
