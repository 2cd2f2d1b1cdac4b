#pragma once

#include <string>

namespace tavrin {

// The text, the four upper-case hexadecimal digits of the sum of its
// character codes (the first four when the sum needs more), and "{PAQ_Tavrin}".
std::string plugin_packet(const std::string& payload);

}  // namespace tavrin
