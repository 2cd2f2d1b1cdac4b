#include "wiring/network_wiring.h"

namespace tavrin {

NetworkWiring::NetworkWiring(LineCore&, Application&, LineProcessor&) {}

}  // namespace tavrin
