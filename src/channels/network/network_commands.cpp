/*
 * Registers the network commands on the core's command table. The sending handlers read their
 * arguments from the CommandCall, pass them to the TCP or plugin link, trace the call and remove
 * the command from the line. {TCP_ADR} is instead replaced by the address of the last peer.
 */
#include "channels/network/network_commands.h"

#include <climits>

#include "channels/network/plugin_link.h"
#include "channels/network/tcp_link.h"
#include "core/line_core.h"
#include "core/notation.h"

namespace tavrin {

namespace {

// Rounds half to even and then clamps before the cast, so out-of-range values never reach the int
// conversion: 70000.4 as a port gives 65535, and -2 gives 0.
int whole(double value, int lowest, int highest) {
  const double rounded = round_half_even(value);
  if (rounded < lowest) return lowest;
  if (rounded > highest) return highest;
  return static_cast<int>(rounded);
}

}  // namespace

void register_network_commands(LineCore& core, TcpLink& tcp, PluginLink& plugin) {
  core.commands.add("{TX_TCP[", [&tcp](CommandCall& call) {
    tcp.send(call.argument_text());
    call.trace();
    call.remove();
  });
  core.commands.add("{TX_UDP[", [&tcp](CommandCall& call) {
    call.trace();
    const std::string text = call.field(1);
    const std::string host = call.field(2);
    const int port = whole(call.number(3), 0, 65535);
    // A count of 0, or a negative count clamped to 0, still sends the text once.
    const int count = whole(call.number(4), 0, INT_MAX);
    // Every argument is read before the command is removed, and the send itself comes last.
    call.remove();
    tcp.udp_send(text, host, port, count == 0 ? 1 : count);
  });
  core.commands.add("{TX_PLUGIN[", [&plugin](CommandCall& call) {
    plugin.send(call.argument_text());
    call.trace();
    call.remove();
  });
  core.commands.add("{INITPLUGIN[", [&plugin](CommandCall& call) {
    const std::string address = call.field(1);
    const std::string port = call.field(2);
    // The call is traced before reinitialisation runs its first supervisor tick.
    call.trace();
    plugin.reinitialise(address, port);
    call.remove();
  });
  core.commands.add("{TCP_ADR}", [&tcp](CommandCall& call) { call.replace(tcp.last_peer()); });
}

}  // namespace tavrin
