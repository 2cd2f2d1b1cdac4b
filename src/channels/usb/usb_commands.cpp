/*
 * Registers the command that replaces itself with the scale's last weight text.
 */
#include "channels/usb/usb_commands.h"

#include "core/command_table.h"

namespace tavrin {

void register_usb_commands(CommandTable& commands, const UsbScaleReading& reading) {
  commands.add("{USB_TX[", [&reading](CommandCall& call) {
    call.trace();
    call.replace(reading.last);
  });
}

}  // namespace tavrin
