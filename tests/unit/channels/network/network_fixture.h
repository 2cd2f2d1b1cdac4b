#pragma once

#include <string>

#include "catalogue_settings.h"
#include "channels/network/network_commands.h"
#include "channels/network/plugin_link.h"
#include "channels/network/tcp_link.h"
#include "fake_socket.h"
#include "line_core_fixture.h"

namespace tavrin::testing {

// The TCP link and the plugin link on fake sockets, with their commands.
// Sockets in creation order: TCPIP, TCPIPLISTEN(0), then TCP_VSP.
class NetworkTest : public LineCoreTest {
 protected:
  FakeSocket& tcp_socket_() { return *sockets.tcp[0]; }
  FakeSocket& element(size_t i) { return *sockets.tcp[i == 0 ? 1 : i + 2]; }
  FakeSocket& plugin_socket_() { return *sockets.tcp[2]; }
  FakeSocket& udp_socket_() { return *sockets.udp[0]; }

  // Client mode, connected to the server at 127.0.0.1.
  void connect_client() {
    settings.set(&TcpSection::address, "127.0.0.1");
    loop.advance(TcpLink::kSupervisorIntervalMs / 1000.0);
    tcp_socket_().peer_accepts();
  }
  void select_server() { settings.set(&TcpSection::server, true); }

  CatalogueSettings settings;
  FakeSocketFactory sockets;
  TcpLink tcp_link{core, processor, settings, sockets};
  PluginLink plugin_link{core, processor, settings, sockets, tcp_link};
  Registrations network_commands = register_network_commands(core, tcp_link, plugin_link);
};

}  // namespace tavrin::testing
