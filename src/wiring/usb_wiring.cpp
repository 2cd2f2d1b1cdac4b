#include "wiring/usb_wiring.h"

#include "wiring/program.h"

namespace tavrin {

UsbWiring::UsbWiring(Program& program) { register_usb_commands(program.core.commands, reading_); }

}  // namespace tavrin
