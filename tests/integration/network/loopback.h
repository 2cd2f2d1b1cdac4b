#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../tavrin_process.h"

namespace tavrin::testing {

// The TCP ports the process listens on.
std::vector<int> listening_ports(const TavrinProcess& process);

// A --headless Tavrin serving TCP, and its port.
struct ServingTavrin {
  std::unique_ptr<TavrinProcess> process;
  int port = 0;
};

// Starts a --headless Tavrin with the configuration `general_cfg(0)`, so that its server takes
// whatever port the system gives, and waits until it listens; `port` is that port.
ServingTavrin start_serving_tavrin(const TemporaryRoot& root,
                                   const std::function<std::string(int port)>& general_cfg);

// A blocking TCP connection on 127.0.0.1, read with time limits.
class LoopbackClient {
 public:
  explicit LoopbackClient(int fd) : fd_(fd) {}
  LoopbackClient(LoopbackClient&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  ~LoopbackClient();
  static LoopbackClient connect_to(int port, double seconds);

  bool connected() const { return fd_ >= 0; }
  void send(const std::string& bytes);
  // Reads until `text` has arrived or the time is up; everything read so far.
  std::string read_until(const std::string& text, double seconds);

 private:
  int fd_ = -1;
  std::string received_;
};

// A listening socket on 127.0.0.1 that accepts one client at a time. Sockets are
// closed on exec, so a Tavrin started by the test never holds them.
class LoopbackServer {
 public:
  // Port 0 lets the system choose a free port, which port() tells: no other process can take it
  // between the choice and the listening.
  explicit LoopbackServer(int port = 0);
  ~LoopbackServer();
  bool listening() const { return fd_ >= 0; }
  int port() const { return port_; }
  // The next client, or an unconnected one when none came in time.
  LoopbackClient accept_client(double seconds);

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace tavrin::testing
