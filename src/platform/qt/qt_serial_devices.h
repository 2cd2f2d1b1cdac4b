#pragma once

#include "platform/posix/serial_device_names.h"
#include "platform/serial_devices.h"

namespace tavrin {

// The USB serial devices as the serial library finds them, each with the
// stable name the system gives it, and the port links below the drive root.
class QtSerialDevices : public SerialDevices {
 public:
  explicit QtSerialDevices(SerialDeviceNames names) : names_(std::move(names)) {}

  std::vector<SerialDevice> usb_devices() const override;
  std::optional<std::string> port_link(int number) const override {
    return names_.port_link(number);
  }
  std::string device_of(int number) const override { return names_.device_of(number); }
  std::string resolve(const std::string& path) const override { return resolved_device(path); }
  bool link_port(int number, const std::string& device) override;
  std::string error_text() const override { return error_text_; }

 private:
  SerialDeviceNames names_;
  std::string error_text_;
};

}  // namespace tavrin
