#pragma once

namespace tavrin {

struct LineCore;
class TcpLink;
class PluginLink;

// "{TX_TCP[", "{TX_UDP[", "{TX_PLUGIN[", "{INITPLUGIN[" and "{TX_LSTCMD[".
void register_network_commands(LineCore& core, TcpLink& tcp, PluginLink& plugin);

}  // namespace tavrin
