#pragma once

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

 private:
  std::string drive_root_;
};

}  // namespace tavrin
