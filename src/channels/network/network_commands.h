#pragma once

namespace tavrin {

struct LineCore;
class TcpLink;
class PluginLink;

// "{TX_TCP[", "{TX_UDP[", "{TX_PLUGIN[", "{INITPLUGIN[" and "{TCP_ADR}".
void register_network_commands(LineCore& core, TcpLink& tcp, PluginLink& plugin);

}  // namespace tavrin
