#pragma once

#include <string>

namespace tavrin {

// What `tavrin --list-ports` prints: the numbered serial ports below the drive root and the USB
// serial devices present now.
std::string list_ports_text();

}  // namespace tavrin
