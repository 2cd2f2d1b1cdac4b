#include "channels/network/plugin_packet.h"

#include <cstdint>
#include <cstdio>

namespace tavrin {

// Builds the packet sent to the plugin from the payload, a four-digit hexadecimal sum of its byte
// values, and a fixed trailer.
std::string plugin_packet(const std::string& payload) {
  uint64_t sum = 0;
  for (const char c : payload) sum += static_cast<unsigned char>(c);
  char digits[24];
  // %04llX pads to at least four digits, and only the first four are kept: a sum of 0x1F4 gives
  // "01F4", and 0x12345 gives "1234".
  std::snprintf(digits, sizeof digits, "%04llX", static_cast<unsigned long long>(sum));
  return payload + std::string(digits, 4) + "{PAQ_Tavrin}";
}

}  // namespace tavrin
