// On-screen buttons of the desktop program under an Xvfb of the test's own:
// a button of DEFAULT_BUTTONS.CFG appears at its place while its
// application's window is in front, hides while another window is, and a
// click on it types its string into that application, which keeps the focus.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "shell_tools.h"
#include "skip_outside_ci.h"
#include "x_session.h"

namespace tavrin::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// GENERAL.CFG: keyboard output on (line 17), the serial port off (31), every other section on.
std::string general_cfg() {
  std::string text;
  for (int line = 1; line <= 45; ++line) {
    const char* value = line == 1                  ? ".2"
                        : line == 2                ? "9600,None,8,1,.2,"
                        : line == 3 || line == 17  ? " 1 "
                        : line == 45               ? "ZAP"
                        : line >= 14 && line <= 16 ? " 0 "
                        : line == 31 || line == 34 ? " 0 "
                        : line >= 32 && line <= 36 ? " 1 "
                                                   : "";
    text += std::string(value) + "\r\n";
  }
  return text;
}

// One button, "Type", over the window "Key report", 300 by 200 pixels from the corner.
std::string button_file() {
  const char s = '\xFB';
  std::string line = "000";
  for (const char* field :
       {"Type", "abc123", "4500", "3000", "1500", "600", "KEY REPORT", "-2147483633", "DejaVu Sans",
        "0", "0", "DejaVu Sans", "9", "0", "0", "", "0"}) {
    line += s + std::string(field);
  }
  return line + "\r\n";
}

class OnScreenButtons : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!xvfb.started()) TAVRIN_SKIP_OUTSIDE_CI("Xvfb could not be started");
    xdotool = "DISPLAY=" + xvfb.display() + " timeout 30 xdotool ";
    if (GetParam()) {
      window_manager =
          std::make_unique<ChildProcess>(std::vector<std::string>{"openbox"}, xvfb.display());
      const bool up = wait_until([&] {
        return output_of("xprop -display " + xvfb.display() + " -root _NET_CURRENT_DESKTOP")
                   .find("CARDINAL") != std::string::npos;
      });
      if (!up) TAVRIN_SKIP_OUTSIDE_CI("openbox could not be started");
    }
    char root_template[] = "/tmp/tavrin-buttons-XXXXXX";
    root = ::mkdtemp(root_template);
    const fs::path directory = root / "Velmora.CFG";
    fs::create_directories(directory);
    std::ofstream(directory / "GENERAL.CFG", std::ios::binary) << general_cfg();
    std::ofstream(directory / "PASSWORD.TAG", std::ios::binary) << "";
    std::ofstream(directory / "DEFAULT_BUTTONS.CFG", std::ios::binary) << button_file();
    ::setenv("TAVRIN_ROOT", root.c_str(), 1);
    tavrin =
        std::make_unique<ChildProcess>(std::vector<std::string>{TAVRIN_BINARY}, xvfb.display());
    ASSERT_FALSE(output_of(xdotool + "search --sync --name 'Tavrin' 2>/dev/null").empty());
  }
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
  std::string focused() { return first_line(output_of(xdotool + "getwindowfocus 2>/dev/null")); }
  // The shown button window ("RUN" is its title in use mode).
  std::string shown_button() {
    return first_line(output_of(xdotool + "search --onlyvisible --name '^RUN$' 2>/dev/null"));
  }
  std::string geometry(const std::string& id) {
    return output_of(xdotool + "getwindowgeometry " + id);
  }

  XvfbSession xvfb;
  std::string xdotool;
  std::unique_ptr<ChildProcess> window_manager;
  fs::path root;
  std::unique_ptr<ChildProcess> tavrin;
};

TEST_P(OnScreenButtons, ShownOverItsApplicationHiddenOverAnotherAndTypesWithoutTakingTheFocus) {
  const auto report = client("Key report");
  const auto other = client("Other window");
  bring_to_front("Key report");
  ASSERT_TRUE(wait_until([&] { return !shown_button().empty(); }))
      << "the button did not appear over its window";
  const std::string button = shown_button();
  EXPECT_NE(geometry(button).find("Position: 300,200"), std::string::npos) << geometry(button);
  EXPECT_NE(geometry(button).find("Geometry: 100x40"), std::string::npos) << geometry(button);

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

INSTANTIATE_TEST_SUITE_P(WindowManager, OnScreenButtons, ::testing::Values(false, true),
                         [](const auto& info) {
                           return info.param ? "WithOpenbox" : "WithoutWindowManager";
                         });

}  // namespace
}  // namespace tavrin::testing
