/*
 * Runs a served Tavrin against peers that send hostile data, then checks the effects on disk, on
 * the network and in memory. Each test writes its configuration into a TemporaryRoot and starts
 * Tavrin through start_serving_tavrin. It then talks to Tavrin over loopback sockets and waits on
 * traced output lines as checkpoints before inspecting files, datagrams or resident size. Every
 * test that runs to its end sends SIGTERM and expects exit status 0. The replacement rules use
 * RX_DATA where the received text goes, so the peer's text decides the path elements and
 * arguments.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "../config_files.h"
#include "../process_usage.h"
#include "../tavrin_process.h"
#include "loopback.h"

namespace tavrin::testing {
namespace {

// Builds a server configuration on the given port. Entries in `more` win except the port and
// server mode, which are always overwritten; end-of-text 13 is only a default. For example,
// server_cfg(0) gives a server on port 0 ending lines at 13.
std::string server_cfg(int port, std::map<GeneralLine, std::string> more = {}) {
  more[GeneralLine::TcpPort] = std::to_string(port);
  more[GeneralLine::TcpServer] = "True";
  if (!more.contains(GeneralLine::TcpEndOfText)) more[GeneralLine::TcpEndOfText] = "13";
  return general_cfg(more);
}

// Writes one search rule and its replacement into the two rule files, each ended by CR LF.
void write_rules(const TemporaryRoot& root, const std::string& search,
                 const std::string& replacement) {
  root.write("Velmora.CFG/TOUCHE_INP.CFG", search + "\r\n");
  root.write("Velmora.CFG/TOUCHE_OUT.CFG", replacement + "\r\n");
}

// A peer that knows the operator's per-order log and clean-up rules tries to
// write into the configuration and to delete outside the drop folder.
TEST(HostilePeerRunTest, ReceivedPathsTouchNothingOutsideTheOperatorsFolders) {
  TemporaryRoot root;
  // For each received text, the replacement writes "logged" to C:\orders\<text>.txt and deletes
  // C:\drop\<text>, so the peer supplies one path element of each command.
  write_rules(root, "{ALL_RX}",
              "{TX_FILE[C:\\orders\\RX_DATA.txt,logged]}{DEL_FILE[C:\\drop\\RX_DATA]}");
  root.write("Velmora.CFG/TOUCHE_REM.CFG", "1\r\n13\r\n");  // the CR that ends each line goes
  root.write("orders/keep", "");
  root.write("drop/old", "x");
  root.write("victim/precious.txt", "x");
  ServingTavrin serving = start_serving_tavrin(root, [](int port) { return server_cfg(port); });
  ASSERT_TRUE(serving.process);
  TavrinProcess& tavrin = *serving.process;
  const std::string dir = root.path() + "/Velmora.CFG/";
  // Snapshots of both rule files, compared at the end to show neither was written.
  const std::string search_before = read_file(dir + "TOUCHE_INP.CFG");
  const std::string replacement_before = read_file(dir + "TOUCHE_OUT.CFG");

  LoopbackClient peer = LoopbackClient::connect_to(serving.port, 10);
  ASSERT_TRUE(peer.connected());
  // The first four lines aim at the rule files and the victim folder through parent-climbing and
  // absolute paths. ".." tests the bare parent name, and "order-17" is a harmless name that must
  // still work.
  for (const std::string line :
       {"..\\Velmora.CFG\\TOUCHE_INP.CFG,{IN_STRING}PWN{ASCII:13}{ASCII:10}x",
        "../Velmora.CFG/TOUCHE_OUT.CFG,{RUN_PRG[/bin/touch]}", "..\\..\\victim\\*",
        "C:\\victim\\precious", "..", "order-17"}) {
    // Each line is ended by the CR that server_cfg sets as end-of-text.
    peer.send(line + "\r");
  }
  // Waiting on the last line sent, and then on its deletion command, gives Tavrin time to act on
  // the whole batch before the checks.
  ASSERT_TRUE(tavrin.wait_for_output("RX TCP:order-17", 10)) << tavrin.output();
  ASSERT_TRUE(tavrin.wait_for_output("CMD:{DEL_FILE[C:\\drop\\order-17", 10));

  EXPECT_EQ(read_file(dir + "TOUCHE_INP.CFG"), search_before);
  EXPECT_EQ(read_file(dir + "TOUCHE_OUT.CFG"), replacement_before);
  EXPECT_TRUE(root.exists("victim/precious.txt"));
  EXPECT_TRUE(root.exists("drop/old"));
  EXPECT_EQ(read_file(root.path() + "/orders/order-17.txt"), "logged") << "names still work";
  std::vector<std::string> orders = root.list("orders");
  std::sort(orders.begin(), orders.end());
  // ".." + ".txt" is a name in the folder; as a whole path element ".." is refused.
  EXPECT_EQ(orders, (std::vector<std::string>{"...txt", "keep", "order-17.txt"}));
  // Four hostile lines, each refused for both of their commands, give 8; ".." adds 1 for its
  // deletion of drop\..; the write to orders\...txt is allowed; total 9.
  size_t refusals = 0;
  for (size_t at = tavrin.output().find("path refused"); at != std::string::npos;
       at = tavrin.output().find("path refused", at + 1)) {
    ++refusals;
  }
  EXPECT_EQ(refusals, 9u) << "both commands of four hostile lines, and the deletion of \"..\"";
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

// A UDP socket on a free loopback port; closed at the end.
struct UdpReceiver {
  UdpReceiver() {
    // The zeroed address has port 0, so bind picks a free port, which getsockname then reads back
    // into `port`.
    fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~UdpReceiver() { ::close(fd); }
  // Every datagram that arrives within `seconds`.
  std::vector<std::string> receive(double seconds) {
    std::vector<std::string> datagrams;
    pollfd waiting{fd, POLLIN, 0};
    // The timeout restarts after each datagram, so the call returns only after `seconds` pass with
    // nothing new. A datagram longer than the buffer is cut to 2048 bytes, and a failed recv adds
    // nothing.
    while (::poll(&waiting, 1, static_cast<int>(seconds * 1000)) > 0) {
      char buffer[2048];
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n >= 0) datagrams.emplace_back(buffer, static_cast<size_t>(n));
    }
    return datagrams;
  }
  int fd = -1;
  int port = 0;
};

// The peer's text mimics the operator's UDP arguments plus a count. The operator's port must still
// get exactly one datagram, holding the whole text with its CR.
TEST(HostilePeerRunTest, APeersCommasChooseNeitherTheUdpTargetNorTheCount) {
  TemporaryRoot root;
  UdpReceiver chosen_by_operator;
  UdpReceiver chosen_by_peer;
  write_rules(root, "{ALL_RX}",
              "{TX_UDP[RX_DATA,127.0.0.1," + std::to_string(chosen_by_operator.port) + "]}");
  ServingTavrin serving = start_serving_tavrin(root, [](int port) { return server_cfg(port); });
  ASSERT_TRUE(serving.process);
  LoopbackClient peer = LoopbackClient::connect_to(serving.port, 10);
  ASSERT_TRUE(peer.connected());
  const std::string hostile = "x,127.0.0.1," + std::to_string(chosen_by_peer.port) + ",1000000";
  peer.send(hostile + "\r");
  ASSERT_TRUE(serving.process->wait_for_output("RX TCP:x,", 10));
  EXPECT_EQ(chosen_by_operator.receive(1), std::vector<std::string>{hostile + "\r"});
  // A short wait on the peer-chosen port: any datagram there would mean the peer's commas were
  // read as arguments.
  EXPECT_TRUE(chosen_by_peer.receive(0.2).empty());
  serving.process->signal(SIGTERM);
  EXPECT_EQ(serving.process->wait_exit(5), 0);
}

// 300 MB of output is meant for a client that never reads: Tavrin drops it at
// the bound and stays small.
TEST(HostilePeerRunTest, AClientThatNeverReadsCostsABoundedAmountOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: resident size says nothing";
#endif
  TemporaryRoot root;
  ServingTavrin serving = start_serving_tavrin(root, [](int port) {
    // TCP output is on, so standard-input lines are sent to the connected client.
    return server_cfg(port, {{GeneralLine::OutputTcp, " 1 "}});
  });
  ASSERT_TRUE(serving.process);
  TavrinProcess& tavrin = *serving.process;
  LoopbackClient sleeper = LoopbackClient::connect_to(serving.port, 10);
  ASSERT_TRUE(sleeper.connected());
  // Once a greeting reaches it, the client is accepted; from then on it reads no more.
  bool greeted = false;
  // A greeting can be missed before Tavrin has accepted the client, so it is resent up to 40
  // times, 0.25 s apart, about 10 s in all.
  for (int attempt = 0; attempt < 40 && !greeted; ++attempt) {
    tavrin.write_input("hello\n");
    greeted = sleeper.read_until("hello", 0.25).find("hello") != std::string::npos;
  }
  ASSERT_TRUE(greeted);
  // 300 lines of 1,000,000 bytes plus a newline, about 300 MB, aimed at a client whose receive
  // buffer soon fills.
  const std::string line = std::string(1000000, 'y') + "\n";
  // The feeder writes standard input on its own thread so the main thread can keep draining
  // standard output at the same time.
  std::thread feeder([&] {
    for (int i = 0; i < 300; ++i) tavrin.write_input(line);
    tavrin.write_input("done\n");
  });
  // Standard output is drained meanwhile: a full pipe would stop Tavrin.
  const bool finished = tavrin.wait_for_output("RX ALL:done", 120);
  feeder.join();
  ASSERT_TRUE(finished);
  EXPECT_NE(tavrin.output().find("does not read"), std::string::npos);
  const long peak_kb = peak_resident_kb(tavrin.pid());
  EXPECT_GT(peak_kb, 0);
  // The limit is 64 × 1024 kB, that is 64 MB, far below the 300 MB sent.
  EXPECT_LT(peak_kb, 64 * 1024) << "peak resident memory in kB";
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

// A thousand clients connect at once: none waits for the kernel to retry its
// handshake, which a short listen backlog would make it do for seconds.
TEST(BurstRunTest, AThousandConnectsAtOnceAreServedWithoutRetries) {
  TemporaryRoot root;
  ServingTavrin serving = start_serving_tavrin(root, [](int port) { return server_cfg(port); });
  ASSERT_TRUE(serving.process);
  constexpr int kClients = 1000;
  const auto start = std::chrono::steady_clock::now();
  std::vector<int> sockets;
  // Every one of the 1000 blocking connects must succeed in turn before any line is sent.
  for (int i = 0; i < kClients; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(serving.port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    sockets.push_back(fd);
  }
  for (int i = 0; i < kClients; ++i) {
    // Lines c0 to c999, each ended by the CR that server_cfg sets as end-of-text.
    const std::string line = "c" + std::to_string(i) + "\r";
    ASSERT_EQ(::send(sockets[i], line.data(), line.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(line.size()));
  }
  const bool all = serving.process->wait_for(
      [](const std::string& output) {
        return traced(output, "RX TCP:").size() >= static_cast<size_t>(kClients);
      },
      60);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // All sockets are closed before the assertion, so a failure does not leave 1000 descriptors open
  // for later tests.
  for (const int fd : sockets) ::close(fd);
  ASSERT_TRUE(all) << traced(serving.process->output(), "RX TCP:").size();
  // The whole run, connects and deliveries together, must finish within 6 s.
  EXPECT_LT(seconds, 6.0);
  serving.process->signal(SIGTERM);
  EXPECT_EQ(serving.process->wait_exit(10), 0);
}

}  // namespace
}  // namespace tavrin::testing
