#pragma once

#include <string>

namespace tavrin {

// "[[**RXIP:" address "**]]": names the client a server-side text came from.
std::string sender_tag(const std::string& address);

// Returns STR_RX_IP with every sender tag removed; `last_peer` (AFF_LST_IP)
// takes the address of the last tag and is unchanged when there is none.
std::string SEARCH_IP(std::string STR_RX_IP, std::string& last_peer);

}  // namespace tavrin
