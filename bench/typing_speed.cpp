// Types a text of about 10,000 characters into an X client of our own (it
// reads keys through XKB) under a private Xvfb with a us keymap, once with
// Tavrin's key sender and once with `xdotool type --delay 0`, and reports
// characters per second for both and their ratio, measured side by side in
// one run. A tenth of the characters have no key on that keymap (é, ç, ß, œ):
// each is typed on a keycode lent its symbol.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/code_page.h"
#include "desktop/key_sender.h"
#include "platform/x11/x11_desktop.h"
#include "virtual_event_loop.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using tavrin::testing::ChildProcess;

constexpr char kTitle[] = "Tavrin typing speed";
constexpr size_t kSentences = 110;

// UTF-8, as the client reports it and xdotool reads it.
std::string sample_text() {
  const std::string sentence =
      "The quick brown fox jumps over the lazy dog 0123456789. "
      "\xC3\x87"
      "a \xC3\xA9t\xC3\xA9 l\xC3\xA0, o\xC3\xB9 \xC3\xAAtes-vous? "
      "Gr\xC3\xB6\xC3\x9F"
      "e \xC3\xBC"
      "berm\xC3\xA4\xC3\x9Fig, c\xC5\x93ur. ";
  std::string text;
  for (size_t i = 0; i < kSentences; ++i) text += sentence;
  return text;
}

size_t characters(const std::string& utf8) {
  return std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; });
}

struct Run {
  double seconds;
  size_t wrong;  // characters that arrived as others, or not at all
};

// From starting `type` until the client has reported as many bytes as the
// text has, or stopped reporting.
template <class Type>
Run time_typing(ChildProcess& client, const std::string& text, Type type) {
  client.clear_output();
  const auto start = std::chrono::steady_clock::now();
  type();
  const std::string& received = client.read_bytes(text.size(), 120s);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  size_t wrong = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i >= received.size() || received[i] != text[i]) ++wrong;
  }
  return {elapsed.count(), wrong};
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
  const size_t length = characters(text);
  tavrin::testing::VirtualEventLoop loop;
  tavrin::KeyboardSettings settings;  // no character delay
  const Run tavrin_run = time_typing(client, text, [&] {
    loop.finish(tavrin::KeySender(*desktop, loop, settings).type(tavrin::utf8_to_cp1252(text)));
  });
  if (tavrin_run.wrong != 0) {
    std::fprintf(stderr, "Tavrin's text arrived with %zu wrong bytes\n", tavrin_run.wrong);
    return 1;
  }

  const std::string file = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                           "/tavrin_typing_speed.txt";
  std::ofstream(file) << text;
  const std::string command =
      "DISPLAY=" + xvfb.display() + " xdotool type --delay 0 --file " + file;
  const Run xdotool_run = time_typing(client, text, [&] {
    if (std::system(command.c_str()) != 0) std::exit(1);
  });
  std::remove(file.c_str());

  std::printf("tavrin:  %8.0f characters/s (%.2f s for %zu characters)\n",
              length / tavrin_run.seconds, tavrin_run.seconds, length);
  std::printf("xdotool: %8.0f characters/s (%.2f s), %zu bytes wrong or missing\n",
              length / xdotool_run.seconds, xdotool_run.seconds, xdotool_run.wrong);
  std::printf("ratio tavrin/xdotool: %.2f\n", xdotool_run.seconds / tavrin_run.seconds);

  // What lending keycodes costs a line: the same line of 36 characters
  // without keys, first when every one of them must be lent, then again
  // when they still are.
  const std::string keyless =
      "\xC3\xA1\xC3\xA2\xC3\xA3\xC3\xA5\xC3\xA6\xC3\xA8\xC3\xAB\xC3\xAC\xC3\xAD"
      "\xC3\xAE\xC3\xAF\xC3\xB0\xC3\xB1\xC3\xB2\xC3\xB3\xC3\xB4\xC3\xB5\xC3\xB8"
      "\xC3\xBA\xC3\xBB\xC3\xBD\xC3\xBE\xC3\xBF\xC3\x81\xC3\x82\xC3\x83\xC3\x85"
      "\xC3\x86\xC3\x88\xC3\x8B\xC3\x8C\xC3\x8D\xC3\x8E\xC3\x8F\xC3\x90\xC3\x91";
  for (const char* when : {"lent first", "still lent"}) {
    const Run run = time_typing(client, keyless, [&] {
      loop.finish(
          tavrin::KeySender(*desktop, loop, settings).type(tavrin::utf8_to_cp1252(keyless)));
    });
    std::printf("line of %zu characters without keys, %s: %.1f ms%s\n", characters(keyless), when,
                run.seconds * 1000, run.wrong ? " (arrived wrong)" : "");
  }
  return 0;
}
