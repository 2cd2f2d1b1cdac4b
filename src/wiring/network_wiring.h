#pragma once

#include "channels/network/plugin_link.h"
#include "channels/network/tcp_link.h"
#include "platform/qt/qt_socket.h"

namespace tavrin {

struct Program;
struct LineCore;

// Connects the TCP link, UDP sending and the plugin link to the line processor, the settings and
// the exit steps.
class NetworkWiring {
 public:
  explicit NetworkWiring(Program& program);
  ~NetworkWiring();
  NetworkWiring(const NetworkWiring&) = delete;
  NetworkWiring& operator=(const NetworkWiring&) = delete;

  TcpLink& tcp() { return tcp_; }
  PluginLink& plugin() { return plugin_; }

 private:
  LineCore& core_;
  QtSocketFactory sockets_;
  TcpLink tcp_;
  PluginLink plugin_;
};

}  // namespace tavrin
