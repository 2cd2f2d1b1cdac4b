// Typing in a Wayland session (headless sway with XWayland) through the
// compositor's virtual keyboard: into foot, a native Wayland terminal, and
// into xterm on XWayland, by the keyboard itself and by the headless program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/wayland/wayland_desktop.h"
#include "shell_tools.h"
#include "skip_outside_ci.h"
#include "sway_session.h"
#include "x_session.h"

namespace tavrin::testing {
namespace {

using namespace std::chrono_literals;

constexpr char32_t kLine[] = U"Lot 0123 Café €5 Straße Ω +-*/.";
constexpr int kEnter = 13;

std::string utf8(const std::u32string& text) {
  std::string bytes;
  for (const char32_t c : text) {
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else if (c < 0x800) {
      bytes += static_cast<char>(0xC0 | (c >> 6));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      bytes += static_cast<char>(0xE0 | (c >> 12));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | (c >> 18));
      bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return bytes;
}

// A line of `length` characters: text, digits and signs, and a hundred
// characters the layout lacks, all lent at its start.
std::u32string long_line(size_t length) {
  const std::u32string pieces[] = {U"Lot 0123 Café €5 ", U"Straße Ω +-*/. ", U"Привет ",
                                   U"漢字かな 🙂 "};
  std::u32string line;
  for (size_t i = 0; line.size() < length; ++i) {
    line += pieces[i % 4];
    for (char32_t k = 0; k < 5; ++k) line += static_cast<char32_t>(0x4E00 + (i * 5 + k) % 100);
  }
  line.resize(length);
  return line;
}

// One sway session and one virtual keyboard for the suite, the keyboard made
// before any client, which would otherwise bind its keyboard late and lose
// the first key.
class WaylandTyping : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sway_ = new SwaySession;
    if (!sway_->started()) return;
    WaylandDesktop::Options options;
    options.socket = sway_->wayland_display();
    std::string why_not;
    desktop_ = WaylandDesktop::open(options, why_not).release();
  }
  static void TearDownTestSuite() {
    delete desktop_;
    desktop_ = nullptr;
    delete sway_;
    sway_ = nullptr;
  }

  void SetUp() override {
    if (!sway_->started()) TAVRIN_SKIP_OUTSIDE_CI("sway with XWayland could not start");
    ASSERT_TRUE(desktop_) << "sway offers the virtual keyboard";
    folder_ = sway_->runtime() / ("typing-" + std::to_string(++clients_));
    std::filesystem::create_directories(folder_);
  }

  // Starts foot running `cat` in raw mode into a file, and gives it the focus.
  void start_foot(const std::string& title) {
    const auto ready = folder_ / "ready";
    client_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"env", "-u", "DISPLAY",
                                 "WAYLAND_DISPLAY=" + sway_->wayland_display(),
                                 "XDG_RUNTIME_DIR=" + sway_->runtime().string(), "foot",
                                 "--log-level=error", "--title", title, "sh", "-c",
                                 "stty raw -echo; : > '" + ready.string() + "'; exec cat > '" +
                                     (folder_ / "out").string() + "'"},
        "");
    ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(ready); }, 15s));
    ASSERT_TRUE(wait_until([&] { return sway_->focus(title); }));
  }

  // Bytes foot received, once there are `count` or the time is up.
  std::string foot_received(size_t count) {
    std::string bytes;
    wait_until([&] { return (bytes = file_bytes(folder_ / "out")).size() >= count; }, 20s);
    return bytes;
  }

  static void type(const std::u32string& line) {
    desktop_->begin_line({line, {}, 0});
    for (const char32_t c : line) desktop_->type_character(c);
    desktop_->end_line();
    desktop_->sync();
  }
  static void press(int virtual_key) {
    desktop_->send_key({virtual_key, 0, KeyDirection::Down});
    desktop_->send_key({virtual_key, 0, KeyDirection::Up});
  }

  static inline SwaySession* sway_ = nullptr;
  static inline WaylandDesktop* desktop_ = nullptr;
  static inline int clients_ = 0;
  std::filesystem::path folder_;
  std::unique_ptr<ChildProcess> client_;
};

TEST_F(WaylandTyping, TextArrivesExactlyInANativeWindow) {
  start_foot("Tavrin foot");
  const std::u32string lines = std::u32string(kLine) + U" Привет 漢字 🙂";
  type(lines);
  press(kEnter);
  const std::string expected = utf8(lines) + "\r";
  EXPECT_EQ(foot_received(expected.size()), expected);
}

// Paced, a long line arrives whole and the compositor keeps the keyboard.
TEST_F(WaylandTyping, ALongLineArrivesWholeAndTheKeyboardStaysConnected) {
  start_foot("Tavrin foot long");
  const std::u32string line = long_line(2000);
  type(line);
  type(U"|after");
  const std::string expected = utf8(line) + "|after";
  const std::string received = foot_received(expected.size());
  EXPECT_EQ(received.size(), expected.size());
  EXPECT_TRUE(received == expected)
      << "first difference at byte "
      << std::mismatch(received.begin(), received.end(), expected.begin(), expected.end()).first -
             received.begin();
}

// An X client of the session gets its keys from the same virtual keyboard.
TEST_F(WaylandTyping, TextArrivesExactlyInAnXWaylandWindow) {
  const std::string title = "Tavrin xterm on Wayland";
  ChildProcess xterm({"sh", "-c",
                      "exec 3>&1 2>/dev/null; exec env LC_ALL=C.UTF-8 xterm -u8 -T '" + title +
                          "' -e sh -c 'echo READY >&3; stty -echo; exec cat >&3'"},
                     sway_->display());
  ASSERT_EQ(xterm.read_until("READY\n", 15s), "READY\n");
  xterm.clear_output();
  ASSERT_TRUE(wait_until([&] { return sway_->focus(title); }));
  type(kLine);
  press(kEnter);
  const std::string expected = utf8(kLine) + "\n";
  EXPECT_EQ(xterm.read_until(expected, 10s), expected);
}

// The headless program started in the session chooses the virtual keyboard
// and types its test sends into the native window.
TEST_F(WaylandTyping, TheHeadlessProgramTypesThroughTheVirtualKeyboard) {
  const auto root = folder_ / "root";
  std::filesystem::create_directories(root);
  const auto input = folder_ / "input";
  ASSERT_EQ(mkfifo(input.c_str(), 0600), 0);
  ChildProcess tavrin({"sh", "-c",
                       "cd \"$1\" && exec env -u DISPLAY TAVRIN_ROOT=\"$1\" WAYLAND_DISPLAY=\"$2\" "
                       "QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \"$0\" --headless < \"$3\"",
                       TAVRIN_BINARY, root.string(), sway_->wayland_display(), input.string()},
                      "");
  const int input_fd = ::open(input.c_str(), O_WRONLY);
  ASSERT_GE(input_fd, 0);
  EXPECT_TRUE(tavrin.read_until_contains(
      "KB:typing through the Wayland compositor's virtual keyboard", 10s))
      << tavrin.read_until("", 0ms);
  start_foot("Tavrin foot for the program");
  // The code page of the program's lines holds these characters (not Ω).
  const std::string line = "Lot 0123 Café €5 Straße +-*/.";
  const std::string bytes = line + "\n";
  ASSERT_EQ(::write(input_fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  EXPECT_EQ(foot_received(line.size()).substr(0, line.size()), line);
  EXPECT_TRUE(tavrin.read_until_contains("TX KB:" + line, 5s)) << tavrin.read_until("", 0ms);
  ::close(input_fd);
}

}  // namespace
}  // namespace tavrin::testing
