#pragma once

#include <string>

namespace tavrin {

// "[[**RXIP:" address "**]]": names the client a server-side text came from.
std::string sender_tag(const std::string& address);

// Returns `received` with every sender tag removed; `last_peer` (AFF_LST_IP)
// takes the address of the last tag and is unchanged when there is none.
std::string strip_sender_tags(std::string received, std::string& last_peer);

}  // namespace tavrin
