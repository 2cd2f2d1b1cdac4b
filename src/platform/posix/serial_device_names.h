#pragma once

#include <optional>
#include <string>

namespace tavrin {

// Serial port numbers on Linux: port n is the device that the link
// ports/COM<n> below the drive root points to, else /dev/ttyS<n-1>. The link
// lets any device, a USB adapter or a pseudo-terminal, stand for a port.
class SerialDeviceNames {
 public:
  explicit SerialDeviceNames(std::string drive_root) : drive_root_(std::move(drive_root)) {}

  // The device path, resolved to the device itself; empty when the port
  // number names no existing device.
  std::string device_of(int number) const;
  // The target of ports/COM<n> as written; no value without that link.
  std::optional<std::string> port_link(int number) const;
  // Creates ports/COM<n> (and the folder) pointing to `device`; the reason
  // when it cannot, empty on success. An existing link is left alone.
  std::string link_port(int number, const std::string& device) const;

 private:
  std::string link_path(int number) const;

  std::string drive_root_;
};

// Where `path` leads through its links; empty when it leads nowhere.
std::string resolved_device(const std::string& path);

// The name under `by_id_folder` that leads to the same device as
// `kernel_name`, the first in name order; empty when there is none. The
// system keeps such names stable from one plugging to the next.
std::string stable_serial_name(const std::string& kernel_name,
                               const std::string& by_id_folder = "/dev/serial/by-id");

// Whether the device exists but this user may not open it for reading and
// writing.
bool access_denied(const std::string& device);

}  // namespace tavrin
