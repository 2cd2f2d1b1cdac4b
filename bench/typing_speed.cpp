// Typing speed into an X client of our own (it reads keys through XKB) under
// a private Xvfb with a us keymap, measured side by side in one run:
// - a line of 2,000 printable ASCII characters, typed with Tavrin's key
//   sender, with the least a program can do (raw_xtest_sender: the XTest
//   events alone, flushed once) and with `xdotool type --delay 0`, in rounds
//   that alternate the order; the medians and Tavrin's ratios to both;
// - a text of about 11,000 characters, a tenth of them without a key on that
//   keymap (é, ç, ß, œ), each typed on a keycode lent its symbol, with
//   Tavrin's key sender and with xdotool;
// - what lending keycodes costs a line.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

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
constexpr size_t kLineLength = 2000;
constexpr int kRounds = 5;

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

// Capitals and shifted signs included; none of the characters the key language
// reads as keys of their own ("~" is Enter, "+" the keypad's plus).
std::string ascii_line() {
  const std::string sentence =
      "Sphinx of black quartz, judge my vow: 0123456789 (#42) \"A&B\" @ $7! "
      "the Lazy dog; jumps_over [it] <now>? 'yes' | {x=y} ";
  std::string line;
  while (line.size() < kLineLength) line += sentence;
  line.resize(kLineLength);
  return line;
}

std::string temporary_path(const std::string& name) {
  return std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/" + name;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string rounds(const std::vector<double>& rates) {
  std::string text;
  for (const double rate : rates) text += " " + std::to_string(static_cast<long>(rate));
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
// text has, or given up waiting.
template <class Type>
Run time_typing(ChildProcess& client, const std::string& text, Type type) {
  client.clear_output();
  const auto start = std::chrono::steady_clock::now();
  type();
  // A character lost on the way would hold the wait to its end: 5 s, and 2 ms a character
  // (xdotool types some 2,000 a second on an idle machine).
  const auto limit = 5s + std::chrono::milliseconds(2 * text.size());
  const std::string& received = client.read_bytes(text.size(), limit);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  size_t wrong = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i >= received.size() || received[i] != text[i]) ++wrong;
  }
  return {elapsed.count(), wrong};
}

// The time the raw sender takes from being handed the text (it has opened the
// display and looked up its keycodes before) until the client has it all.
Run time_raw_sender(ChildProcess& client, const std::string& display, const std::string& text) {
  const std::string pipe = temporary_path("tavrin_raw_sender_text");
  std::remove(pipe.c_str());
  if (mkfifo(pipe.c_str(), 0600) != 0) std::exit(1);
  ChildProcess sender({TAVRIN_RAW_XTEST_SENDER, pipe}, display);
  if (sender.read_until("READY\n", 5s).find("READY") == std::string::npos) std::exit(1);
  const Run run = time_typing(client, text, [&] { std::ofstream(pipe) << text; });
  std::remove(pipe.c_str());
  return run;
}

Run time_xdotool(ChildProcess& client, const std::string& display, const std::string& text) {
  const std::string file = temporary_path("tavrin_typing_speed.txt");
  std::ofstream(file) << text;
  const std::string command = "DISPLAY=" + display + " xdotool type --delay 0 --file " + file;
  const Run run = time_typing(client, text, [&] {
    if (std::system(command.c_str()) != 0) std::exit(1);
  });
  std::remove(file.c_str());
  return run;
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

  tavrin::testing::VirtualEventLoop loop;
  tavrin::KeyboardSettings settings;  // no character delay
  const auto type_with_tavrin = [&](const std::string& text) {
    return time_typing(client, text, [&] {
      loop.finish(tavrin::KeySender(*desktop, loop, settings).type(tavrin::utf8_to_cp1252(text)));
    });
  };

  const std::string line = ascii_line();
  std::vector<double> tavrin_rates, raw_rates, xdotool_rates;
  size_t wrong[3] = {0, 0, 0};
  for (int round = 0; round < kRounds; ++round) {
    for (int turn = 0; turn < 3; ++turn) {
      switch ((round + turn) % 3) {
        case 0: {
          const Run run = type_with_tavrin(line);
          tavrin_rates.push_back(kLineLength / run.seconds);
          wrong[0] += run.wrong;
          break;
        }
        case 1: {
          const Run run = time_raw_sender(client, xvfb.display(), line);
          raw_rates.push_back(kLineLength / run.seconds);
          wrong[1] += run.wrong;
          break;
        }
        case 2: {
          const Run run = time_xdotool(client, xvfb.display(), line);
          xdotool_rates.push_back(kLineLength / run.seconds);
          wrong[2] += run.wrong;
          break;
        }
      }
    }
  }
  std::printf("a line of %zu ASCII characters, median of %d rounds:\n", kLineLength, kRounds);
  std::printf("  tavrin:     %8.0f characters/s, %zu bytes wrong or missing (rounds:%s)\n",
              median(tavrin_rates), wrong[0], rounds(tavrin_rates).c_str());
  std::printf("  raw XTest:  %8.0f characters/s, %zu bytes wrong or missing (rounds:%s)\n",
              median(raw_rates), wrong[1], rounds(raw_rates).c_str());
  std::printf("  xdotool:    %8.0f characters/s, %zu bytes wrong or missing (rounds:%s)\n",
              median(xdotool_rates), wrong[2], rounds(xdotool_rates).c_str());
  std::printf("  tavrin/raw XTest: %.2f   tavrin/xdotool: %.1f\n",
              median(tavrin_rates) / median(raw_rates),
              median(tavrin_rates) / median(xdotool_rates));
  if (wrong[0] != 0) return 1;

  const std::string text = sample_text();
  const size_t length = characters(text);
  const Run tavrin_run = type_with_tavrin(text);
  if (tavrin_run.wrong != 0) {
    std::fprintf(stderr, "Tavrin's text arrived with %zu wrong bytes\n", tavrin_run.wrong);
    return 1;
  }
  const Run xdotool_run = time_xdotool(client, xvfb.display(), text);

  std::printf("a text of %zu characters, a tenth without a key:\n", length);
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
    const Run run = type_with_tavrin(keyless);
    std::printf("line of %zu characters without keys, %s: %.1f ms%s\n", characters(keyless), when,
                run.seconds * 1000, run.wrong ? " (arrived wrong)" : "");
  }
  return 0;
}
