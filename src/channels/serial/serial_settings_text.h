#pragma once

#include <optional>
#include <string>

#include "platform/serial_port.h"

namespace tavrin {

// The settings text of the four lists: baud, the first letter of the parity,
// data bits and stop bits, for example "9600,N,8,1".
std::string serial_settings_text(const std::string& baud, const std::string& parity,
                                 const std::string& data_bits, const std::string& stop_bits);

// The handshaking list's texts; no value for any other text.
std::optional<Handshaking> handshaking_of(const std::string& text);

}  // namespace tavrin
