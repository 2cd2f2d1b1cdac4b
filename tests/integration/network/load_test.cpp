/*
 * Measures TCP throughput and ordering: 50 loopback clients each send 400 numbered lines to a
 * served Tavrin, interleaved in batches of 20. The traced "RX TCP:" lines are then parsed to show
 * that each line arrived exactly once and that each client's lines kept their order. The rate is
 * printed as a figure and is not asserted.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "../tavrin_process.h"
#include "loopback.h"

namespace tavrin::testing {
namespace {

constexpr int kClients = 50;
constexpr int kLinesPerClient = 400;  // 20,000 lines in all

std::string general_cfg_for_server(int port) {
  std::string text;
  for (int line = 1; line <= 45; ++line) {
    std::string value;
    if (line == 12) value = std::to_string(port);
    if (line == 13) value = "True";
    if (line >= 14 && line <= 17) value = " 0 ";
    if (line >= 31 && line <= 36) value = line == 34 ? " 0 " : " 1 ";  // sections on, plugin off
    if (line == 37) value = "13";
    if (line == 45) value = "ZAP";
    text += value + "\r\n";
  }
  return text;
}

std::string line_of(int client, int number) {
  char text[32];
  std::snprintf(text, sizeof text, "c%02d-%04d\r", client, number);
  return text;
}

TEST(TcpLoadTest, FiftyClientsTwentyThousandLinesEachDeliveredOnceInClientOrder) {
  TemporaryRoot root;
  ServingTavrin serving = start_serving_tavrin(root, general_cfg_for_server);
  ASSERT_TRUE(serving.process);
  const int port = serving.port;
  TavrinProcess& tavrin = *serving.process;
  std::vector<LoopbackClient> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(LoopbackClient::connect_to(port, 10));
    ASSERT_TRUE(clients.back().connected());
  }
  const auto start = std::chrono::steady_clock::now();
  // Interleaved sends in small pieces, so clients' bytes arrive mixed in time.
  for (int number = 0; number < kLinesPerClient; number += 20) {
    // There are 20 rounds; each round sends 50 batches, one per client, of 20 consecutive lines.
    for (int client = 0; client < kClients; ++client) {
      std::string batch;
      for (int n = number; n < number + 20; ++n) batch += line_of(client, n);
      clients[client].send(batch);
    }
  }
  const std::string last = "RX TCP:" + line_of(kClients - 1, kLinesPerClient - 1);
  // The awaited text omits the trailing CR; the parse below checks that the CR follows.
  ASSERT_TRUE(tavrin.wait_for_output(last.substr(0, last.size() - 1), 120));
  // Other clients' last lines may still be on their way.
  for (int client = 0; client < kClients; ++client) {
    const std::string wanted = "RX TCP:" + line_of(client, kLinesPerClient - 1);
    ASSERT_TRUE(tavrin.wait_for_output(wanted.substr(0, wanted.size() - 1), 30));
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(10), 0);

  // A client not yet in the map starts at 0, so each client's first line must be 0 and every next
  // line one more. A loss, a duplicate or a swap fails here.
  std::map<int, int> next_number;
  int delivered = 0;
  const std::string& output = tavrin.output();
  const std::string label = "RX TCP:";
  for (size_t at = output.find(label); at != std::string::npos; at = output.find(label, at + 1)) {
    int client = -1;
    int number = -1;
    ASSERT_EQ(std::sscanf(output.c_str() + at + label.size(), "c%2d-%4d", &client, &number), 2);
    // The byte after the 8-character text must be the CR, so a trace never holds two lines joined.
    ASSERT_EQ(output.compare(at + label.size() + 8, 1, "\r"), 0) << "one line per text";
    ASSERT_EQ(number, next_number[client]) << "client " << client;
    next_number[client] = number + 1;
    ++delivered;
  }
  EXPECT_EQ(delivered, kClients * kLinesPerClient);
  std::printf("[ figures  ] %d lines from %d clients in %.2f s: %.0f lines per second\n", delivered,
              kClients, seconds, delivered / seconds);
}

}  // namespace
}  // namespace tavrin::testing
