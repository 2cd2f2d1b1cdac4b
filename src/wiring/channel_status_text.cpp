#include "wiring/channel_status_text.h"

namespace tavrin {

std::string serial_status_text(const SerialDisplay& display, const std::string& port) {
  if (display.usb_scale_mode) return "SERIAL: USB scale mode";
  if (display.in_error()) {
    return "SERIAL: port " + port + " ERROR" +
           (display.problem.empty() ? std::string() : " (" + display.problem + ")");
  }
  if (display.port_colour == SerialDisplay::kOpenColour) {
    return "SERIAL: port " + port + " open";
  }
  return std::string();
}

std::string tcp_status_text(const TcpLink& tcp) {
  const TcpStatus& status = tcp.status();
  std::string line = "TCP: " + status.caption();
  if (status.state == LinkState::Error && !status.tooltip.empty())
    line += " (" + status.tooltip + ")";
  return line;
}

std::string file_status_text(const FileChannel& file) {
  return "FILE: " + file.title() + " " + file.status();
}

std::string plugin_status_text(const PluginLink& plugin) {
  if (plugin.state() == LinkState::None) return std::string();
  std::string line = "PLUGIN: " + link_caption(plugin.state());
  if (plugin.state() == LinkState::Error && !plugin.tooltip().empty()) {
    line += " (" + plugin.tooltip() + ")";
  }
  return line;
}

}  // namespace tavrin
