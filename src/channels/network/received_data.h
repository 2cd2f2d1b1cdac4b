#pragma once

#include <string>

namespace tavrin {

// The ten characters a peer of Tavrin's own kind puts in its data; the answer
// to it is the same marker.
inline const std::string kPeerMarker = "<<TAVRIN>>";

// Removes every occurrence of the six filler bytes 254, 248, 8, 2, 4, 3.
void remove_filler(std::string& data);

// When the data holds the peer marker: removes every occurrence of it, turns
// each "[n]" (n from 0 to 255, no leading zeros) into the character of code n,
// and returns true so the caller answers with the marker.
bool take_peer_marker(std::string& data);

}  // namespace tavrin
