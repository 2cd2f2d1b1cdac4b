/*
 * Cleans data as it arrives from a socket: it drops the filler sequence and, when a peer marker is
 * present, removes the marker and decodes the bracketed codes.
 */
#include "channels/network/received_data.h"

#include "core/notation.h"

namespace tavrin {

namespace {

const std::string kFiller = "\xFE\xF8\x08\x02\x04\x03";

}  // namespace

void remove_filler(std::string& data) { replace_all(data, kFiller, ""); }

bool take_peer_marker(std::string& data) {
  if (data.find(kPeerMarker) == std::string::npos) return false;
  replace_all(data, kPeerMarker, "");
  // Decodes each "[n]" code in turn: "[65]" becomes "A". The brackets keep "[1]" from matching
  // inside "[10]".
  for (int code = 0; code <= 255; ++code) {
    replace_all(data, "[" + std::to_string(code) + "]", std::string(1, static_cast<char>(code)));
  }
  return true;
}

}  // namespace tavrin
