#include "wiring/network_wiring.h"

#include "channels/network/network_commands.h"

namespace tavrin {

NetworkWiring::NetworkWiring(LineCore& core, Application& app, LineProcessor& processor)
    : core_(core),
      tcp_(core, processor, app.settings(), sockets_),
      plugin_(core, processor, app.settings(), sockets_, tcp_),
      file_(core, processor, app.settings(), app.configuration().files(), file_watch_,
            app.configuration().drive(),
            [this](int interval_ms) { tcp_.set_framing_interval(interval_ms); }) {
  // "{TX_FILE[" and "{DEL_FILE[" are registered with the core commands, so the filter has them too.
  register_network_commands(core, tcp_, plugin_);
  core.ports.tcp = &tcp_;
  core.ports.plugin = &plugin_;
  core.ports.file = &file_;
  app.add_exit_step([this] {
    tcp_.close_all();
    plugin_.close();
  });
}

NetworkWiring::~NetworkWiring() {
  core_.ports.tcp = nullptr;
  core_.ports.plugin = nullptr;
  core_.ports.file = nullptr;
}

}  // namespace tavrin
