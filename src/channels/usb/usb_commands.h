#pragma once

#include <string>

namespace tavrin {

class CommandTable;

// The last reading of the USB scale: the tag of AFF_USBRXHEX.
struct UsbScaleReading {
  std::string last;
};

// "{USB_TX[": the last reading in its place.
void register_usb_commands(CommandTable& commands, const UsbScaleReading& reading);

}  // namespace tavrin
