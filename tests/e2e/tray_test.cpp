// The desktop program on a real X server: behind a tray icon where a tray host
// runs, on the screen where none does.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "x_session.h"

namespace tavrin::testing {
namespace {

using namespace std::chrono_literals;

std::string command_output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// Asks again until the answer is there or the time is up; the program under
// test works on its own clock, so a state is waited for, never assumed.
template <typename Check>
auto wait_for(Check check, std::chrono::milliseconds timeout = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  auto answer = check();
  while (!answer && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(50ms);
    answer = check();
  }
  return answer;
}

class TrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb.started()) {
      // On the CI machine a missing X server is a failure, elsewhere a reason to skip.
      const char* ci = std::getenv("CI");
      if (ci != nullptr && std::string(ci) == "true") FAIL() << "Xvfb could not be started";
      GTEST_SKIP() << "Xvfb could not be started";
    }
    root = std::filesystem::temp_directory_path() /
           ("tavrin-tray-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A directory that was configured and unlocked before: the window starts hidden.
    const auto directory = root / "Velmora.CFG";
    std::filesystem::create_directories(directory);
    std::ofstream(directory / "GENERAL.CFG") << ".2\r\n";
    std::ofstream(directory / "PASSWORD.TAG") << "01/01/2024 08:00:00\r\n";
    // Port 1 is a link to nothing, so the machine's own first serial port is never opened.
    std::filesystem::create_directories(root / "ports");
    std::filesystem::create_symlink(root / "no-device", root / "ports" / "COM1");
    ::setenv("TAVRIN_ROOT", root.c_str(), 1);
    ::unsetenv("QT_QPA_PLATFORM");
  }
  void TearDown() override {
    tavrin.reset();
    tray_host.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  std::string x(const std::string& command) const {
    return command_output(command + " 2>/dev/null");
  }
  bool window_shown() const {
    return !x("DISPLAY=" + xvfb.display() + " xdotool search --onlyvisible --name '^Tavrin Serial'")
                .empty();
  }
  // The tray icon: Tavrin's 22x22 window embedded in the tray host's panel,
  // once it is mapped (the tree lists windows before they can take a click).
  std::optional<std::string> tray_icon() const {
    const std::string tree = x("xwininfo -display " + xvfb.display() + " -root -tree");
    static const std::regex kIcon(R"((0x[0-9a-f]+) "tavrin": \("tavrin" "tavrin"\)\s+22x22\+)");
    std::smatch match;
    if (!std::regex_search(tree, match, kIcon)) return std::nullopt;
    const std::string state = x("xwininfo -display " + xvfb.display() + " -id " + match[1].str());
    if (state.find("IsViewable") == std::string::npos) return std::nullopt;
    return match[1].str();
  }
  void start_tray_host() {
    tray_host.emplace(std::vector<std::string>{"trayer", "--edge", "top", "--align", "right",
                                               "--widthtype", "request", "--height", "24",
                                               "--SetDockType", "true", "--transparent", "false"},
                      xvfb.display());
    ASSERT_TRUE(wait_for([&] {
      return x("xwininfo -display " + xvfb.display() + " -root -tree").find("\"panel\"") !=
             std::string::npos;
    })) << "trayer did not start";
  }
  void start_tavrin() { tavrin.emplace(std::vector<std::string>{TAVRIN_BINARY}, xvfb.display()); }
  // A click in the middle of a window, wherever the tray host has moved it by now.
  void click(const std::string& window) const {
    x("DISPLAY=" + xvfb.display() + " xdotool mousemove --window " + window + " 11 11 click 1");
  }

  XvfbSession xvfb;
  std::filesystem::path root;
  std::optional<ChildProcess> tray_host;
  std::optional<ChildProcess> tavrin;
};

TEST_F(TrayTest, BehindATrayHostTheIconAppearsAndAClickShowsAndHidesTheWindow) {
  start_tray_host();
  start_tavrin();
  const std::optional<std::string> icon = wait_for([&] { return tray_icon(); });
  ASSERT_TRUE(icon) << "no icon in the tray";
  EXPECT_FALSE(window_shown()) << "the window starts hidden behind the icon";

  click(*icon);
  EXPECT_TRUE(wait_for([&] { return window_shown(); })) << "a click shows the window";
  click(*icon);
  EXPECT_TRUE(wait_for([&] { return !window_shown(); })) << "a second click hides it";
}

TEST_F(TrayTest, WithoutATrayHostTheWindowIsShown) {
  start_tavrin();
  EXPECT_TRUE(wait_for([&] { return window_shown(); }));
}

}  // namespace
}  // namespace tavrin::testing
