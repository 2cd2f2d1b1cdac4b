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
#include <vector>

#include "desktop/key_sender.h"
#include "platform/wayland/wayland_desktop.h"
#include "shell_tools.h"
#include "skip_outside_ci.h"
#include "sway_session.h"
#include "virtual_event_loop.h"
#include "x_session.h"

namespace tavrin::testing {
namespace {

using namespace std::chrono_literals;

constexpr char32_t kLine[] = U"Lot 0123 Café €5 Straße Ω +-*/.";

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
    folder_ = sway_->runtime() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder_);
  }

  // Starts foot running `cat` in raw mode into a file of its own, and gives
  // it the focus; returns that file.
  std::filesystem::path start_foot(const std::string& title) {
    const auto folder = folder_ / std::to_string(clients_.size());
    std::filesystem::create_directories(folder);
    clients_.push_back(std::make_unique<ChildProcess>(
        std::vector<std::string>{"env", "-u", "DISPLAY",
                                 "WAYLAND_DISPLAY=" + sway_->wayland_display(),
                                 "XDG_RUNTIME_DIR=" + sway_->runtime().string(), "foot",
                                 "--log-level=error", "--title", title, "sh", "-c",
                                 "stty raw -echo; : > '" + (folder / "ready").string() +
                                     "'; exec cat > '" + (folder / "out").string() + "'"},
        ""));
    EXPECT_TRUE(wait_until([&] { return std::filesystem::exists(folder / "ready"); }, 15s));
    EXPECT_TRUE(wait_until([&] { return sway_->focus(title); }));
    return folder / "out";
  }

  // Bytes a foot window received, once there are `count` or the time is up.
  static std::string received(const std::filesystem::path& out, size_t count) {
    std::string bytes;
    wait_until([&] { return (bytes = file_bytes(out)).size() >= count; }, 20s);
    return bytes;
  }

  static void type(const std::u32string& line) {
    desktop_->begin_line({line, {}, 0});
    for (const char32_t c : line) {
      desktop_->send_key({{NamedKey::NoKey, c}, KeyDirection::Down});
      desktop_->send_key({{NamedKey::NoKey, c}, KeyDirection::Up});
    }
    desktop_->end_line();
    desktop_->sync();
  }
  static void press(NamedKey key) {
    desktop_->send_key({{key}, KeyDirection::Down});
    desktop_->send_key({{key}, KeyDirection::Up});
  }

  static inline SwaySession* sway_ = nullptr;
  static inline WaylandDesktop* desktop_ = nullptr;
  std::filesystem::path folder_;
  std::vector<std::unique_ptr<ChildProcess>> clients_;
};

TEST_F(WaylandTyping, TextArrivesExactlyInANativeWindow) {
  const auto out = start_foot("Tavrin foot");
  const std::u32string lines = std::u32string(kLine) + U" Привет 漢字 🙂";
  type(lines);
  press(NamedKey::Enter);
  const std::string expected = utf8(lines) + "\r";
  EXPECT_EQ(received(out, expected.size()), expected);
}

// The key language through the virtual keyboard: a held Shift over letters,
// capitals, digits and the keypad signs, named keys.
TEST_F(WaylandTyping, KeySequencesArriveAsWritten) {
  const auto out = start_foot("Tavrin foot keys");
  VirtualEventLoop loop;
  KeyboardSettings settings;
  KeySender sender(*desktop_, loop, settings);
  loop.finish(sender.type("{SHIFT}ab{SHIFT_DOWN}cd{SHIFT_UP}Ef 190 +-*/.,<>:?{%}~"));
  loop.finish(sender.type("{DIRECT}42~"));
  loop.finish(sender.send_keys("+xy{TAB}", true));
  const std::string expected = "AbCDEf 190 +-*/.,<>:?%\r42~Xy\t";
  EXPECT_EQ(received(out, expected.size()), expected);
}

// Paced, a long line arrives whole and the compositor keeps the keyboard.
TEST_F(WaylandTyping, ALongLineArrivesWholeAndTheKeyboardStaysConnected) {
  const auto out = start_foot("Tavrin foot long");
  const std::u32string line = long_line(2000);
  type(line);
  type(U"|after");
  const std::string expected = utf8(line) + "|after";
  const std::string bytes = received(out, expected.size());
  EXPECT_EQ(bytes.size(), expected.size());
  EXPECT_TRUE(bytes == expected)
      << "first difference at byte "
      << std::mismatch(bytes.begin(), bytes.end(), expected.begin(), expected.end()).first -
             bytes.begin();
}

// The compositor names the active window and activates one by title, native
// or XWayland; between two windows the title settles on the new one.
TEST_F(WaylandTyping, TheActiveWindowIsKnownAndActivatedByTitle) {
  start_foot("First native");
  const std::string xterm_title = "Tavrin xterm window";
  ChildProcess xterm({"sh", "-c",
                      "exec 3>&1 2>/dev/null; exec xterm -T '" + xterm_title +
                          "' -e sh -c 'echo READY >&3; exec cat'"},
                     sway_->display());
  ASSERT_EQ(xterm.read_until("READY\n", 15s), "READY\n");
  start_foot("Second native");
  EXPECT_EQ(desktop_->foreground_title(), "Second native");
  struct Case {
    const char* asked;
    const char* activated;
  };
  for (const Case& c :
       {Case{"First native", "First native"}, Case{"Tavrin xterm", xterm_title.c_str()},
        Case{"Second", "Second native"}}) {
    EXPECT_TRUE(desktop_->activate_by_title(c.asked)) << c.asked;
    EXPECT_EQ(desktop_->foreground_title(), c.activated) << c.asked;
  }
  EXPECT_FALSE(desktop_->activate_by_title("No such window"));
  EXPECT_EQ(desktop_->foreground_title(), "Second native");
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
  press(NamedKey::Enter);
  const std::string expected = utf8(kLine) + "\n";
  EXPECT_EQ(xterm.read_until(expected, 10s), expected);
}

// The headless program started in the session chooses the virtual keyboard
// and types its test sends into the native window, or into the one "{APP["
// names.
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
  const auto out = start_foot("Tavrin foot for the program");
  // The code page of the program's lines holds these characters (not Ω).
  const std::string line = "Lot 0123 Café €5 Straße +-*/.";
  const std::string bytes = line + "\n";
  ASSERT_EQ(::write(input_fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  EXPECT_EQ(received(out, line.size()).substr(0, line.size()), line);
  EXPECT_TRUE(tavrin.read_until_contains("TX KB:" + line, 5s)) << tavrin.read_until("", 0ms);
  // The digits of "{DIRECT}" are keypad keys, digits with the keyboard's NumLock.
  const std::string direct = "{DIRECT}4567\n";
  ASSERT_EQ(::write(input_fd, direct.data(), direct.size()), static_cast<ssize_t>(direct.size()));
  EXPECT_EQ(received(out, line.size() + 4).substr(line.size()), "4567");

  // While it waits for lines the compositor tells it of every title change (here 900 KB of
  // titles, more than a socket holds); it keeps up with them, and is still connected to type
  // the next line.
  const auto busy = start_foot("Busy titles");
  clients_.push_back(std::make_unique<ChildProcess>(
      std::vector<std::string>{
          "env", "-u", "DISPLAY", "WAYLAND_DISPLAY=" + sway_->wayland_display(),
          "XDG_RUNTIME_DIR=" + sway_->runtime().string(), "foot", "--log-level=error", "--title",
          "Title 0", "sh", "-c",
          "t=$(head -c 3000 /dev/zero | tr '\\0' x); i=0; while [ $i -lt 300 ]; do "
          "printf '\\033]2;%s %d\\007' \"$t\" $i; sleep 0.02; i=$((i+1)); done; "
          ": > '" +
              (folder_ / "titles-done").string() + "'; exec sleep 60"},
      ""));
  ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(folder_ / "titles-done"); }, 60s));
  ASSERT_TRUE(sway_->focus("Busy titles"));
  const std::string after_titles = "after titles\n";
  ASSERT_EQ(::write(input_fd, after_titles.data(), after_titles.size()),
            static_cast<ssize_t>(after_titles.size()));
  EXPECT_EQ(received(busy, 12), "after titles");

  // "{APP[" brings a native window to the front by the start of its title, and the line is
  // typed there.
  const auto native = start_foot("NATIVE editor");
  const auto other = start_foot("Other window");
  const std::string to_native = "{APP[NATIVE]}for native\n";
  ASSERT_EQ(::write(input_fd, to_native.data(), to_native.size()),
            static_cast<ssize_t>(to_native.size()));
  EXPECT_EQ(received(native, 10), "for native");
  EXPECT_EQ(file_bytes(other), "");
  ::close(input_fd);
}

// Without the compositor's virtual keyboard the program types through XWayland and says, at
// start, that native Wayland windows receive nothing.
TEST_F(WaylandTyping, WithoutTheVirtualKeyboardTheProgramSaysWhatItCannotReach) {
  const auto root = folder_ / "root";
  std::filesystem::create_directories(root);
  ChildProcess tavrin(
      {"sh", "-c",
       "cd \"$1\" && exec env TAVRIN_ROOT=\"$1\" WAYLAND_DISPLAY=/nonexistent/wayland-9 "
       "QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \"$0\" --headless 2>&1 < /dev/null",
       TAVRIN_BINARY, root.string()},
      sway_->display());
  EXPECT_TRUE(tavrin.read_until_contains(
      "KB: lines for the keyboard reach XWayland windows only: native Wayland windows receive "
      "nothing: no Wayland compositor answers",
      10s))
      << tavrin.read_until("", 0ms);
  EXPECT_TRUE(tavrin.read_until_contains(
      "KB:typing through the X display " + sway_->display() + " (XWayland)", 1s))
      << tavrin.read_until("", 0ms);
}

}  // namespace
}  // namespace tavrin::testing
