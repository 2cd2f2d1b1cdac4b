#pragma once

#include <string>

namespace tavrin::source {

// Raw tags of the channels a line can come from.
inline const std::string kSerial = "COM";
inline const std::string kFile = "FIL";
inline const std::string kTcp = "TCP";
inline const std::string kPlugin = "TCPVSP";
inline const std::string kUsb = "USB";
inline const std::string kKeyboard = "KB";
inline const std::string kButton = "BUT";
inline const std::string kAll = "ALL";

// The name traces show: BUTTON, FILE, SERIAL, PLUGIN for BUT, FIL, COM, TCPVSP.
std::string display_name(const std::string& tag);

// Lines from devices and network peers are data: their braces never form commands.
bool is_outside_data(const std::string& tag);

}  // namespace tavrin::source
