#pragma once

#include "channels/usb/usb_commands.h"

namespace tavrin {

struct Program;

// Connects the USB scale's reading to the command language.
class UsbWiring {
 public:
  explicit UsbWiring(Program& program);
  UsbWiring(const UsbWiring&) = delete;
  UsbWiring& operator=(const UsbWiring&) = delete;

 private:
  UsbScaleReading reading_;
};

}  // namespace tavrin
