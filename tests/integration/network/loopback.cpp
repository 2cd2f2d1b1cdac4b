/*
 * Loopback helpers for tests that run Tavrin as a separate process. start_serving_tavrin launches
 * Tavrin headless with a port-0 server, then finds the port it took by matching its socket
 * descriptors against the kernel's IPv4 TCP table. LoopbackClient and LoopbackServer wrap blocking
 * sockets with connect, accept and read calls limited by deadlines. Those deadlines are
 * steady-clock time points, which remaining_ms turns into poll timeouts.
 */
#include "loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace tavrin::testing {

namespace {

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Milliseconds left until `end`, clamped at 0 so a passed deadline makes poll return at once; a
// negative timeout would make it wait forever.
int remaining_ms(std::chrono::steady_clock::time_point end) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The TCP ports the process listens on: its socket inodes matched against /proc/net/tcp.
std::vector<int> listening_ports(pid_t pid) {
  std::vector<std::string> inodes;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    // Socket links read as "socket:[inode]"; the substring drops the 8-character prefix and the
    // closing bracket. Errors from descriptors closing meanwhile go into `error` and are ignored.
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (target.starts_with("socket:[")) inodes.push_back(target.substr(8, target.size() - 9));
  }
  constexpr const char* kListen = "0A";
  std::vector<int> ports;
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the heading
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
    fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
        timeout >> inode;
    const size_t colon = local.find(':');
    // Only the IPv4 table is read. A row counts when its state is the listen code and its inode
    // belongs to the process.
    if (colon == std::string::npos || state != kListen) continue;
    if (std::find(inodes.begin(), inodes.end(), inode) != inodes.end()) {
      // The port is the hex after the colon: "0100007F:1F90" gives 8080.
      ports.push_back(std::stoi(local.substr(colon + 1), nullptr, 16));
    }
  }
  return ports;
}

}  // namespace

ServingTavrin start_serving_tavrin(const TemporaryRoot& root,
                                   const std::function<std::string(int port)>& general_cfg) {
  ServingTavrin serving;
  // Port 0 lets the system choose the port, which is then discovered rather than passed in.
  root.write("Velmora.CFG/GENERAL.CFG", general_cfg(0));
  serving.process = std::make_unique<TavrinProcess>(root, std::vector<std::string>{"--headless"});
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    const std::vector<int> ports = listening_ports(serving.process->pid());
    if (!ports.empty()) {
      serving.port = ports.front();
      return serving;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // After 10 s of 20 ms polls, the result is empty with a null process, which is why callers
  // assert on `process`.
  return {};
}

std::vector<int> listening_ports(const TavrinProcess& process) {
  return listening_ports(process.pid());
}

LoopbackClient::~LoopbackClient() {
  if (fd_ >= 0) ::close(fd_);
}

LoopbackClient LoopbackClient::connect_to(int port, double seconds) {
  const auto end =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
  while (true) {
    // Each try uses a fresh socket, since a socket whose connect failed cannot portably be reused.
    // Tries repeat every 50 ms until the deadline, then an unconnected client is returned.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      return LoopbackClient(fd);
    }
    ::close(fd);
    if (remaining_ms(end) == 0) return LoopbackClient(-1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void LoopbackClient::send(const std::string& bytes) {
  size_t sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE; on error the rest
    // of the bytes is dropped silently.
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

std::string LoopbackClient::read_until(const std::string& text, double seconds) {
  const auto end =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
  // received_ keeps everything read over all calls and is never cleared. A text already received
  // returns at once, and the result includes earlier data. The loop stops at the deadline, on an
  // error or at the end of the stream.
  while (fd_ >= 0 && received_.find(text) == std::string::npos) {
    pollfd wanted{fd_, POLLIN, 0};
    if (::poll(&wanted, 1, remaining_ms(end)) <= 0) break;
    char chunk[4096];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) break;
    received_.append(chunk, static_cast<size_t>(n));
  }
  return received_;
}

LoopbackServer::LoopbackServer(int port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int yes = 1;
  ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address = loopback(port);
  socklen_t length = sizeof address;
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd_, 8) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  port_ = ntohs(address.sin_port);
}

LoopbackServer::~LoopbackServer() {
  if (fd_ >= 0) ::close(fd_);
}

LoopbackClient LoopbackServer::accept_client(double seconds) {
  pollfd wanted{fd_, POLLIN, 0};
  // A closed server or a timeout gives an unconnected client; a failed accept4 returns -1, which
  // also reads as unconnected.
  if (fd_ < 0 || ::poll(&wanted, 1, static_cast<int>(seconds * 1000)) <= 0) {
    return LoopbackClient(-1);
  }
  return LoopbackClient(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
}

}  // namespace tavrin::testing
