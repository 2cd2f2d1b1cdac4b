/*
 * Builds the comma-separated port settings text from the four list texts, and maps the handshaking
 * list's texts to Handshaking values.
 */
#include "channels/serial/serial_settings_text.h"

namespace tavrin {

std::string serial_settings_text(const std::string& baud, const std::string& parity,
                                 const std::string& data_bits, const std::string& stop_bits) {
  // Parity "None" gives "N", so "9600", "None", "8", "1" give "9600,N,8,1"; an empty parity text
  // leaves its field empty.
  return baud + "," + parity.substr(0, 1) + "," + data_bits + "," + stop_bits;
}

std::optional<Handshaking> handshaking_of(const std::string& text) {
  if (text == "None") return Handshaking::None;
  if (text == "XonXoff") return Handshaking::XonXoff;
  if (text == "Rts") return Handshaking::Rts;
  if (text == "RtsXonXoff") return Handshaking::RtsXonXoff;
  return std::nullopt;
}

}  // namespace tavrin
