/*
 * Builds the TCP and plugin links on one socket factory, registers their commands, publishes both
 * links as core ports and closes them at exit; destruction clears only the ports.
 */
#include "wiring/network_wiring.h"

#include "channels/network/network_commands.h"
#include "wiring/program.h"

namespace tavrin {

NetworkWiring::NetworkWiring(Program& program)
    : core_(program.core),
      tcp_(program.core, program.processor, program.app.settings(), sockets_),
      plugin_(program.core, program.processor, program.app.settings(), sockets_, tcp_) {
  register_network_commands(core_, tcp_, plugin_);
  core_.ports.tcp = &tcp_;
  core_.ports.plugin = &plugin_;
  program.app.add_exit_step([this] {
    tcp_.close_all();
    plugin_.close();
  });
}

NetworkWiring::~NetworkWiring() {
  core_.ports.tcp = nullptr;
  core_.ports.plugin = nullptr;
}

}  // namespace tavrin
