#pragma once

#include "app/application.h"
#include "channels/file/file_channel.h"
#include "channels/network/plugin_link.h"
#include "channels/network/tcp_link.h"
#include "core/line_core.h"
#include "core/line_processor.h"
#include "platform/qt/qt_file_watch.h"
#include "platform/qt/qt_socket.h"

namespace tavrin {

// Connects the TCP link, UDP sending, the plugin link, and the watched input file and output file
// to the line processor, the settings and the exit steps.
class NetworkWiring {
 public:
  NetworkWiring(LineCore& core, Application& app, LineProcessor& processor);
  ~NetworkWiring();

 private:
  LineCore& core_;
  QtSocketFactory sockets_;
  QtFileWatch file_watch_;
  TcpLink tcp_;
  PluginLink plugin_;
  FileChannel file_;
};

}  // namespace tavrin
