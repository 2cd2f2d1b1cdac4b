// Types a 10,000-character text into an X client of our own under a private
// Xvfb, once with Tavrin's key sender and once with `xdotool type --delay 0`,
// and reports keys per second for both and their ratio, measured side by side
// in one run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "keyboard/key_sender.h"
#include "platform/x11/x11_desktop.h"
#include "virtual_event_loop.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using tavrin::testing::ChildProcess;

constexpr char kTitle[] = "Tavrin typing speed";
constexpr size_t kLength = 10000;

std::string sample_text() {
  const std::string sentence = "The quick brown fox jumps over the lazy dog 0123456789. ";
  std::string text;
  while (text.size() < kLength) text += sentence;
  text.resize(kLength);
  return text;
}

// Seconds from starting `type` until the client has reported every character.
template <class Type>
double seconds_to_type(ChildProcess& client, const std::string& text, Type type) {
  client.clear_output();
  const auto start = std::chrono::steady_clock::now();
  type();
  const std::string& received = client.read_bytes(text.size(), 120s);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (received != text) {
    std::fprintf(stderr, "the client received %zu of %zu characters, or others\n",
                 received.size(), text.size());
    std::exit(1);
  }
  return elapsed.count();
}

}  // namespace

int main() {
  tavrin::testing::XvfbSession xvfb;
  if (!xvfb.started() || !xvfb.set_keymap("us")) {
    std::fprintf(stderr, "Xvfb could not start\n");
    return 1;
  }
  ChildProcess client({TAVRIN_KEY_REPORT_CLIENT, kTitle}, xvfb.display());
  client.read_until("READY\n", 5s);
  auto desktop = tavrin::X11Desktop::open(xvfb.display());
  if (!desktop || !desktop->activate_by_title(kTitle)) return 1;

  const std::string text = sample_text();
  tavrin::testing::VirtualEventLoop loop;
  tavrin::KeyboardSettings settings;  // no character delay
  const double tavrin_seconds = seconds_to_type(
      client, text, [&] { tavrin::KeySender(*desktop, loop, settings).type(text); });

  const std::string file = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                           "/tavrin_typing_speed.txt";
  std::ofstream(file) << text;
  const std::string command =
      "DISPLAY=" + xvfb.display() + " xdotool type --delay 0 --file " + file;
  const double xdotool_seconds = seconds_to_type(client, text, [&] {
    if (std::system(command.c_str()) != 0) std::exit(1);
  });
  std::remove(file.c_str());

  std::printf("tavrin:  %8.0f keys/s (%.2f s for %zu characters)\n", kLength / tavrin_seconds,
              tavrin_seconds, kLength);
  std::printf("xdotool: %8.0f keys/s (%.2f s)\n", kLength / xdotool_seconds, xdotool_seconds);
  std::printf("ratio tavrin/xdotool: %.2f\n", xdotool_seconds / tavrin_seconds);
  return 0;
}
