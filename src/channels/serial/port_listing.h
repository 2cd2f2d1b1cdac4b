#pragma once

#include <string>
#include <vector>

#include "channels/serial/port_catalogue.h"

namespace tavrin {

// The text of `tavrin --list-ports`: the numbered ports with their devices,
// then the USB devices that no port leads to, each with the command that
// links it under the next free number below `ports_folder`.
std::string port_listing_text(const std::vector<PortEntry>& entries,
                              const std::vector<int>& free_numbers,
                              const std::string& ports_folder);

// `text` as one word for a POSIX shell.
std::string shell_quoted(const std::string& text);

}  // namespace tavrin
