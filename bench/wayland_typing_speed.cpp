// Types a text into foot, a native Wayland terminal, in a headless sway session
// through the compositor's virtual keyboard, paced (one key a millisecond, the
// default) and unpaced, and reports characters per second until foot has
// written every character. A tenth of the characters have no key on the us
// layout (é, ç, ß, œ, €): each is typed on a keycode lent its symbol.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "platform/wayland/wayland_desktop.h"
#include "shell_tools.h"
#include "sway_session.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using tavrin::WaylandDesktop;
using tavrin::testing::ChildProcess;
using tavrin::testing::file_bytes;
using tavrin::testing::SwaySession;
using tavrin::testing::wait_until;

std::u32string sample(size_t length) {
  const std::u32string sentence =
      U"The quick brown fox jumps over the lazy dog 0123456789. Ça été là, où êtes-vous? "
      U"Größe übermäßig, cœur €5. ";
  std::u32string text;
  while (text.size() < length) text += sentence;
  text.resize(length);
  return text;
}

size_t utf8_size(const std::u32string& text) {
  size_t size = 0;
  for (const char32_t c : text) size += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  return size;
}

// Characters per second, or a negative number when foot did not get everything.
double measure(const SwaySession& sway, std::chrono::microseconds interval, size_t length,
               int run) {
  WaylandDesktop::Options options;
  options.socket = sway.wayland_display();
  options.key_interval = interval;
  std::string why_not;
  const auto desktop = WaylandDesktop::open(options, why_not);
  if (!desktop) return -1;
  const auto folder = sway.runtime() / ("bench-" + std::to_string(run));
  std::filesystem::create_directories(folder);
  const std::string title = "Tavrin speed " + std::to_string(run);
  ChildProcess foot({"env", "-u", "DISPLAY", "WAYLAND_DISPLAY=" + sway.wayland_display(),
                     "XDG_RUNTIME_DIR=" + sway.runtime().string(), "foot", "--log-level=none",
                     "--title", title, "sh", "-c",
                     "stty raw -echo; : > '" + (folder / "ready").string() + "'; exec cat > '" +
                         (folder / "out").string() + "'"},
                    "");
  if (!wait_until([&] { return std::filesystem::exists(folder / "ready"); }, 15s) ||
      !wait_until([&] { return sway.focus(title); })) {
    return -1;
  }
  const std::u32string text = sample(length);
  const auto start = std::chrono::steady_clock::now();
  desktop->begin_line({text, {}, 0});
  for (const char32_t c : text) {
    desktop->send_key({{tavrin::NamedKey::NoKey, c}, tavrin::KeyDirection::Down});
    desktop->send_key({{tavrin::NamedKey::NoKey, c}, tavrin::KeyDirection::Up});
  }
  desktop->end_line();
  desktop->sync();
  const bool whole =
      wait_until([&] { return file_bytes(folder / "out").size() >= utf8_size(text); }, 60s);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return whole ? static_cast<double>(length) / took.count() : -1;
}

}  // namespace

int main() {
  const SwaySession sway;
  if (!sway.started()) {
    std::fprintf(stderr, "sway could not start\n");
    return 1;
  }
  int run = 0;
  for (const auto& [name, interval, length] :
       {std::tuple{"paced (1 ms)", std::chrono::microseconds(1000), size_t{2000}},
        std::tuple{"unpaced", std::chrono::microseconds(0), size_t{2000}}}) {
    for (int i = 0; i < 3; ++i) {
      const double rate = measure(sway, interval, length, ++run);
      if (rate < 0) {
        std::printf("%s, %zu characters: not all arrived\n", name, length);
      } else {
        std::printf("%s, %zu characters: %.0f characters/s\n", name, length, rate);
      }
    }
  }
  return 0;
}
