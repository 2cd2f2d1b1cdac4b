/*
 * Lists only the serial ports from QSerialPortInfo that carry a USB vendor number. Each record
 * gets its kernel path, the stable name that stable_serial_name derives from that path, and the
 * descriptive texts. link_port hands the linking to names_ and keeps its message, where an empty
 * message means success.
 */
#include "platform/qt/qt_serial_devices.h"

#include <QSerialPortInfo>

namespace tavrin {

std::vector<SerialDevice> QtSerialDevices::usb_devices() const {
  std::vector<SerialDevice> devices;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    // Built-in ports and pseudo-terminals carry no USB vendor number.
    if (!info.hasVendorIdentifier()) continue;
    SerialDevice device;
    device.kernel_name = info.systemLocation().toStdString();
    device.stable_name = stable_serial_name(device.kernel_name);
    device.description = info.description().toStdString();
    device.manufacturer = info.manufacturer().toStdString();
    device.serial_number = info.serialNumber().toStdString();
    devices.push_back(std::move(device));
  }
  return devices;
}

bool QtSerialDevices::link_port(int number, const std::string& device) {
  error_text_ = names_.link_port(number, device);
  return error_text_.empty();
}

}  // namespace tavrin
