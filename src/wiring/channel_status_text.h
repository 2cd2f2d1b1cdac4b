#pragma once

#include <string>

#include "channels/file/file_channel.h"
#include "channels/network/plugin_link.h"
#include "channels/network/tcp_link.h"
#include "channels/serial/serial_channel.h"

namespace tavrin {

// Each channel's status in a few words, for a log line; empty while the
// channel has not shown anything yet.
std::string serial_status_text(const SerialDisplay& display, const std::string& port);
std::string tcp_status_text(const TcpLink& tcp);
std::string file_status_text(const FileChannel& file);
std::string plugin_status_text(const PluginLink& plugin);

}  // namespace tavrin
