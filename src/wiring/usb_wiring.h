#pragma once

#include <memory>

#include "channels/usb/scale_log.h"
#include "channels/usb/usb_commands.h"
#include "channels/usb/usb_scale.h"
#include "platform/hidapi/hidapi_bus.h"

namespace tavrin {

struct Program;

// Connects the USB scale: the HID devices of the machine, its log file below the drive root,
// the line processor it delivers to with the source "USB", and "{USB_TX[".
class UsbWiring {
 public:
  explicit UsbWiring(Program& program);
  UsbWiring(const UsbWiring&) = delete;
  UsbWiring& operator=(const UsbWiring&) = delete;

  UsbScale& scale() { return *scale_; }

 private:
  UsbScaleReading reading_;
  HidapiBus bus_;
  ScaleLog log_;
  std::unique_ptr<UsbScale> scale_;
  Registrations commands_;
  Registration closing_;
};

}  // namespace tavrin
