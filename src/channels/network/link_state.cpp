#include "channels/network/link_state.h"

namespace tavrin {

// Maps each link state to its caption for the status box and the status lines.
std::string link_caption(LinkState state, size_t clients) {
  switch (state) {
    case LinkState::None:
      return "";
    case LinkState::NoAddress:
      return "-----";
    case LinkState::Closed:
      return "CLOSE";
    case LinkState::TryingConnect:
      return "TRY:Connect";
    case LinkState::TryingClose:
      return "TRY:Close";
    case LinkState::Connected:
      return "CONNECT";
    case LinkState::Listening:
      return "LISTEN";
    case LinkState::ServerClients:
      // Counts below ten get a leading zero: 3 clients give "03 CONNECTED" and 12 clients give "12
      // CONNECTED".
      return (clients < 10 ? "0" : "") + std::to_string(clients) + " CONNECTED";
    case LinkState::Error:
      return "ERROR";
    case LinkState::Reset:
      return "RESET";
    case LinkState::Init:
      return "INIT";
    case LinkState::ManualInit:
      return "MANUAL_INIT";
  }
  // Reached only for a value that is none of the enumerators.
  return "";
}

}  // namespace tavrin
