#pragma once

#include "base/registration.h"

namespace tavrin {

struct LineCore;
class TcpLink;
class PluginLink;

// "{TX_TCP[", "{TX_UDP[", "{TX_PLUGIN[", "{INITPLUGIN[" and "{TCP_ADR}".
[[nodiscard]] Registrations register_network_commands(LineCore& core, TcpLink& tcp,
                                                      PluginLink& plugin);

}  // namespace tavrin
