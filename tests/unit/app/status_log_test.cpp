/*
 * StatusLog writes a watched caption through its line sink as soon as watch is called, and again
 * each time the signal fires with a caption that differs from the last one written. An empty
 * caption at watch time writes nothing. A signal destroyed before the log leaves the log's later
 * teardown unharmed.
 */
#include "presenters/status_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin {
namespace {

TEST(StatusLogTest, EachChangeIsWrittenOnceAndSilenceWritesNothing) {
  std::vector<std::string> lines;
  StatusLog log([&](const std::string& line) { lines.push_back(line); });
  ChangeSignal tcp_changed;
  std::string tcp = "TCP: CLOSE";
  ChangeSignal file_changed;
  std::string file;
  log.watch(tcp_changed, [&] { return tcp; });
  log.watch(file_changed, [&] { return file; });

  tcp_changed.notify();  // the same caption again: a blink, a repeated tick
  tcp = "TCP: TRY:Connect";
  tcp_changed.notify();
  file = "FILE: File Read Present";
  file_changed.notify();
  tcp = "TCP: CONNECT";
  tcp_changed.notify();
  tcp_changed.notify();

  // Two watches and five notifies give four lines: CLOSE comes from watch itself, while the first
  // notify and the second CONNECT notify repeat the last caption and add none.
  EXPECT_EQ(lines, (std::vector<std::string>{"TCP: CLOSE", "TCP: TRY:Connect",
                                             "FILE: File Read Present", "TCP: CONNECT"}));
}

TEST(StatusLogTest, AConnectionThatOutlivesItsSignalIsHarmless) {
  std::vector<std::string> lines;
  auto log = std::make_unique<StatusLog>([&](const std::string& line) { lines.push_back(line); });
  {
    ChangeSignal changed;
    log->watch(changed, [] { return std::string("SERIAL: port 3 open"); });
  }
  log.reset();
  // The one line is the caption that watch wrote, and destroying the log after its signal is gone
  // adds nothing.
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace tavrin
