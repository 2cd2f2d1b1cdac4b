#include "channels/usb/usb_commands.h"

#include "core/command_table.h"

namespace tavrin {

Registrations register_usb_commands(CommandTable& commands, const UsbScaleReading& reading) {
  Registrations registered;
  registered += commands.add("{USB_TX[", [&reading](CommandCall& call) {
    call.trace();
    call.replace(reading.last);
  });
  return registered;
}

}  // namespace tavrin
