/*
 * Runs headless Tavrin end to end over loopback TCP. The tests cover Tavrin as a server framing
 * lines from several clients, as a client reconnecting to a restarted server, writing link status
 * to standard error, and talking to a plugin server. Each test writes GENERAL.CFG and waits on
 * traced output lines as checkpoints. Each then ends with SIGTERM, expecting exit status 0.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "../config_files.h"
#include "../tavrin_process.h"
#include "loopback.h"

namespace tavrin::testing {
namespace {

// Rereads the file every 50 ms until its whole content equals `content` or the time is up.
bool wait_for_file(const std::string& path, const std::string& content, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (read_file(path) == content) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(TcpServerRunTest, ClientLinesAreFramedWrittenInOrderAndLinesGoBackToEveryClient) {
  TemporaryRoot root;
  ServingTavrin serving = start_serving_tavrin(root, [](int port) {
    return general_cfg({{GeneralLine::TcpPort, std::to_string(port)},
                        {GeneralLine::TcpServer, "True"},
                        {GeneralLine::OutputFile, " 1 "},
                        {GeneralLine::OutputTcp, " 1 "},
                        {GeneralLine::FilePath, "C:\\OUT.TXT"},
                        {GeneralLine::TcpEndOfText, "13"}});
  });
  ASSERT_TRUE(serving.process);
  const int port = serving.port;
  TavrinProcess& tavrin = *serving.process;
  std::vector<LoopbackClient> clients;
  for (int i = 0; i < 3; ++i) {
    clients.push_back(LoopbackClient::connect_to(port, 10));
    ASSERT_TRUE(clients.back().connected());
  }
  clients[0].send("one\r");
  ASSERT_TRUE(tavrin.wait_for_output("RX TCP:one", 10)) << tavrin.output();
  // Client 1 sends half a line, client 2 a whole one, then client 1 finishes. Lines are framed per
  // client, so "two" completes after "three", giving the file order one, three, two.
  clients[1].send("tw");
  clients[2].send("three\r");
  ASSERT_TRUE(tavrin.wait_for_output("RX TCP:three", 10));
  clients[1].send("o\r");
  ASSERT_TRUE(tavrin.wait_for_output("RX TCP:two", 10));
  // C:\OUT.TXT lands in the temporary root.
  EXPECT_TRUE(wait_for_file(root.path() + "/OUT.TXT", "one\rthree\rtwo\r", 5))
      << read_file(root.path() + "/OUT.TXT");

  // With TCP output on, a standard-input line goes to every connected client.
  tavrin.write_input("hello all\n");
  for (LoopbackClient& client : clients) {
    EXPECT_NE(client.read_until("hello all", 5).find("hello all"), std::string::npos);
  }
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

TEST(TcpClientRunTest, ReconnectsToAServerThatRestarts) {
  TemporaryRoot root;
  auto server = std::make_unique<LoopbackServer>();
  ASSERT_TRUE(server->listening());
  const int port = server->port();
  root.write("Velmora.CFG/GENERAL.CFG", general_cfg({{GeneralLine::TcpAddress, "127.0.0.1"},
                                                     {GeneralLine::TcpPort, std::to_string(port)},
                                                     {GeneralLine::TcpServer, "False"},
                                                     {GeneralLine::OutputTcp, " 1 "}}));
  // Tavrin is the client here; the LoopbackServer plays the remote end.
  TavrinProcess tavrin(root, {"--headless"}, true);
  {
    // Leaving this block closes the link before the server itself goes away.
    LoopbackClient link = server->accept_client(12);
    ASSERT_TRUE(link.connected());
    link.send("first");
    ASSERT_TRUE(tavrin.wait_for_output("RX TCP:first", 5));
  }
  // The server goes away until Tavrin has seen the link close, and comes back on its port.
  server.reset();
  // CLOSE is only looked for after CONNECT, so a close from an earlier failed try does not count.
  ASSERT_TRUE(tavrin.wait_for(
      [](const std::string& output) {
        const size_t connected = output.find("TCP: CONNECT\n");
        return connected != std::string::npos &&
               output.find("TCP: CLOSE\n", connected) != std::string::npos;
      },
      5))
      << tavrin.output();
  // The same port can be bound again through SO_REUSEADDR; the 25 s wait leaves room for several
  // reconnection attempts.
  server = std::make_unique<LoopbackServer>(port);
  ASSERT_TRUE(server->listening());
  LoopbackClient link = server->accept_client(25);
  ASSERT_TRUE(link.connected());
  link.send("second");
  ASSERT_TRUE(tavrin.wait_for_output("RX TCP:second", 5)) << tavrin.output();
  tavrin.write_input("back\n");
  EXPECT_NE(link.read_until("back", 5).find("back"), std::string::npos);
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

// Counts occurrences of `part`, stepping one byte at a time so overlapping matches count too.
size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(StatusLogRunTest, HeadlessWritesEachStatusChangeOnceToStandardError) {
  TemporaryRoot root;
  auto server = std::make_unique<LoopbackServer>();
  ASSERT_TRUE(server->listening());
  root.write("Velmora.CFG/GENERAL.CFG",
             general_cfg({{GeneralLine::TcpAddress, "127.0.0.1"},
                          {GeneralLine::TcpPort, std::to_string(server->port())},
                          {GeneralLine::TcpServer, "False"}}));
  TavrinProcess tavrin(root, {"--headless"}, true);
  {
    LoopbackClient link = server->accept_client(12);
    ASSERT_TRUE(link.connected());
    ASSERT_TRUE(tavrin.wait_for_output("TCP: CONNECT\n", 5)) << tavrin.output();
  }
  server.reset();
  // The link may also show CLOSE before its first try: look from the connection on.
  auto since_connect = [](const std::string& output) {
    // Only valid once CONNECT has been seen; before that, find gives npos and substr would throw.
    return output.substr(output.find("TCP: CONNECT\n"));
  };
  ASSERT_TRUE(tavrin.wait_for(
      [&](const std::string& output) {
        return since_connect(output).find("TCP: CLOSE\n") != std::string::npos;
      },
      5))
      << tavrin.output();
  // A later line marks the end: nothing was written twice in between.
  tavrin.write_input("marker\n");
  // The echoed marker shows that Tavrin has processed everything written before it.
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:marker", 5));
  EXPECT_EQ(occurrences(since_connect(tavrin.output()), "TCP: CONNECT\n"), 1u) << tavrin.output();
  EXPECT_EQ(occurrences(since_connect(tavrin.output()), "TCP: CLOSE\n"), 1u) << tavrin.output();
  EXPECT_NE(tavrin.output().find("FILE: File Read "), std::string::npos) << tavrin.output();
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

TEST(PluginRunTest, SendsCheckedPacketsAndDeliversWhatThePluginSends) {
  TemporaryRoot root;
  LoopbackServer plugin;
  ASSERT_TRUE(plugin.listening());
  root.write("Velmora.CFG/GENERAL.CFG",
             general_cfg({{GeneralLine::PluginAddress, "127.0.0.1"},
                          {GeneralLine::PluginPort, std::to_string(plugin.port())},
                          {GeneralLine::PluginStatus, "1"},
                          {GeneralLine::EnablePlugin, " 1 "}}));
  TavrinProcess tavrin(root, {"--headless"});
  // Tavrin connects to this server as its plugin link.
  LoopbackClient link = plugin.accept_client(12);
  ASSERT_TRUE(link.connected());
  link.send("from plugin");
  ASSERT_TRUE(tavrin.wait_for_output("RX PLUGIN:from plugin", 5)) << tavrin.output();
  tavrin.write_input("Hello\n");
  tavrin.write_input("{TX_PLUGIN[abc]}\n");
  // Reads until the second packet arrives. Each packet is the text, four hex digits and the
  // {PAQ_Tavrin} end mark, and both exact forms are asserted.
  const std::string packets = link.read_until("abc0126{PAQ_Tavrin}", 5);
  EXPECT_NE(packets.find("Hello01F4{PAQ_Tavrin}"), std::string::npos) << packets;
  EXPECT_NE(packets.find("abc0126{PAQ_Tavrin}"), std::string::npos) << packets;
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

}  // namespace
}  // namespace tavrin::testing
