/*
 * Checks that a serving Tavrin delivers every line from many short TCP connections exactly once,
 * under two end-of-text framings. Four threads each open 200 connections back to back, each
 * sending one CR-ended line and closing at once. After the threads are joined, the test waits for
 * each line in the trace and stops the process with SIGTERM. It then counts every RX TCP text in
 * the output, so a missing, doubled or unexpected line fails.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "../config_files.h"
#include "../tavrin_process.h"
#include "loopback.h"

namespace tavrin::testing {
namespace {

// Four senders of 200 connections each give 800 distinct lines, T0-000 to T3-199.
constexpr int kSenders = 4;
constexpr int kConnectionsPerSender = 200;

struct FramingCase {
  const char* name;
  const char* end_of_text;  // GENERAL.CFG line 37
};

// Names the line a sender sends on one connection, as T2-007 for sender 2 and connection 7; the
// padding keeps numbers up to 999 the same width.
std::string line_of(int sender, int number) {
  char text[16];
  std::snprintf(text, sizeof text, "T%d-%03d", sender, number);
  return text;
}

class ShortConnectionsTest : public ::testing::TestWithParam<FramingCase> {};

// Clients that connect, send one line and close at once, back to back and
// several at a time: each line is delivered exactly once, however soon the
// server reuses the connection slot the client left.
TEST_P(ShortConnectionsTest, EveryLineOfEveryClientIsDeliveredExactlyOnce) {
  TemporaryRoot root;
  const std::string end_of_text = GetParam().end_of_text;
  ServingTavrin serving = start_serving_tavrin(root, [&](int port) {
    return general_cfg({{GeneralLine::TcpPort, std::to_string(port)},
                        {GeneralLine::TcpServer, "True"},
                        {GeneralLine::TcpEndOfText, end_of_text}});
  });
  ASSERT_TRUE(serving.process);
  TavrinProcess& tavrin = *serving.process;
  const int port = serving.port;
  // One connection that succeeds first shows the server listens before the senders start.
  ASSERT_TRUE(LoopbackClient::connect_to(port, 10).connected());

  std::vector<std::thread> senders;
  for (int sender = 0; sender < kSenders; ++sender) {
    senders.emplace_back([sender, port] {
      for (int number = 0; number < kConnectionsPerSender; ++number) {
        LoopbackClient client = LoopbackClient::connect_to(port, 10);
        client.send(line_of(sender, number) + "\r");
      }
    });
  }
  for (std::thread& sender : senders) sender.join();
  tavrin.write_input("senders done\n");
  for (int sender = 0; sender < kSenders; ++sender) {
    for (int number = 0; number < kConnectionsPerSender; ++number) {
      // Waiting stops at the first line missing after 10 s; the count below then reports every
      // line that is missing.
      if (!tavrin.wait_for_output("RX TCP:" + line_of(sender, number) + "\r", 10)) break;
    }
  }
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(10), 0);

  std::map<std::string, int> seen;
  // Counts each traced text, so a line delivered twice shows a count of 2.
  for (const std::string& text : traced(tavrin.output(), "RX TCP:")) ++seen[text];
  for (int sender = 0; sender < kSenders; ++sender) {
    for (int number = 0; number < kConnectionsPerSender; ++number) {
      const std::string text = line_of(sender, number) + "\r";
      EXPECT_EQ(seen[text], 1) << text;
      // Erasing each expected text leaves in seen only texts no sender sent, which the loop below
      // reports.
      seen.erase(text);
    }
  }
  for (const auto& [text, count] : seen) ADD_FAILURE() << "unexpected text: " << text;
}

// Each framing runs the whole test once, and its name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Framing, ShortConnectionsTest,
                         ::testing::Values(FramingCase{"EndOfText", "13"},
                                           FramingCase{"QuietTick", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavrin::testing
