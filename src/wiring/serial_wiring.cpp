#include "wiring/serial_wiring.h"

namespace tavrin {

SerialWiring::SerialWiring(LineCore&, Application&, LineProcessor&) {}

}  // namespace tavrin
