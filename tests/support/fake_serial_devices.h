#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/serial_devices.h"

namespace tavrin::testing {

// The machine's serial devices in memory: the paths that exist and the
// device each leads to, the USB devices plugged in and the port links.
class FakeSerialDevices : public SerialDevices {
 public:
  std::vector<SerialDevice> usb_devices() const override { return usb; }
  std::optional<std::string> port_link(int number) const override {
    const auto link = links.find(number);
    if (link == links.end()) return std::nullopt;
    return link->second;
  }
  std::string device_of(int number) const override {
    const std::optional<std::string> link = port_link(number);
    return resolve(link ? *link : "/dev/ttyS" + std::to_string(number - 1));
  }
  std::string resolve(const std::string& path) const override {
    const auto found = paths.find(path);
    return found == paths.end() ? std::string() : found->second;
  }
  bool link_port(int number, const std::string& device) override {
    if (refuse_links) return false;
    links[number] = device;
    return true;
  }
  std::string error_text() const override { return "ports: read-only file system"; }

  // A built-in port that exists.
  void add_builtin(int number) {
    const std::string device = "/dev/ttyS" + std::to_string(number - 1);
    paths[device] = device;
  }
  // A USB device is plugged in: its kernel name and its stable name lead to it.
  void plug(const SerialDevice& device) {
    usb.push_back(device);
    paths[device.kernel_name] = device.kernel_name;
    if (!device.stable_name.empty()) paths[device.stable_name] = device.kernel_name;
  }
  void unplug(const SerialDevice& device) {
    std::erase_if(usb, [&](const SerialDevice& d) { return d.kernel_name == device.kernel_name; });
    paths.erase(device.kernel_name);
    paths.erase(device.stable_name);
  }

  std::map<std::string, std::string> paths;  // each existing path and the device it leads to
  std::vector<SerialDevice> usb;
  std::map<int, std::string> links;  // ports/COM<n> and its target as written
  bool refuse_links = false;
};

}  // namespace tavrin::testing
