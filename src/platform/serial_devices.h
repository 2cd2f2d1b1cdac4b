#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// A USB serial device that is plugged in now.
struct SerialDevice {
  std::string kernel_name;  // "/dev/ttyACM0": changes from one plugging to the next
  std::string stable_name;  // "/dev/serial/by-id/usb-...": empty when the system gives none
  std::string description;
  std::string manufacturer;
  std::string serial_number;
};

// The serial devices of the machine and the links that give them port
// numbers: port n is the device that the link ports/COM<n> points to, else
// the built-in port n.
class SerialDevices {
 public:
  virtual ~SerialDevices() = default;

  virtual std::vector<SerialDevice> usb_devices() const = 0;
  // The target of the link ports/COM<n> as it is written; no value when
  // there is no such link.
  virtual std::optional<std::string> port_link(int number) const = 0;
  // The device that port n opens, resolved to the device itself; empty when
  // it names no existing device (a link whose device was unplugged).
  virtual std::string device_of(int number) const = 0;
  // The device a path leads to through its links; empty when none.
  virtual std::string resolve(const std::string& path) const = 0;
  // Creates the link ports/COM<n> to `device`; false, with error_text(),
  // when it cannot.
  virtual bool link_port(int number, const std::string& device) = 0;
  virtual std::string error_text() const = 0;
};

}  // namespace tavrin
