#pragma once

#include <cstddef>
#include <string>

namespace tavrin {

// Where a TCP or plugin link stands. Its caption is what the status box and
// the status lines show.
enum class LinkState {
  None,           // the plugin link before it was configured: no caption
  NoAddress,      // "-----"
  Closed,         // "CLOSE"
  TryingConnect,  // "TRY:Connect"
  TryingClose,    // "TRY:Close"
  Connected,      // "CONNECT"
  Listening,      // "LISTEN"
  ServerClients,  // "nn CONNECTED": a server with its count of clients
  Error,          // "ERROR"
  Reset,          // "RESET"
  Init,           // "INIT"
  ManualInit,     // "MANUAL_INIT"
};

// The caption of `state`; `clients` counts the clients of a server.
std::string link_caption(LinkState state, size_t clients = 0);

// A link that carries data: a client connected, or a server's count shown.
inline bool is_connected(LinkState state) {
  return state == LinkState::Connected || state == LinkState::ServerClients;
}

}  // namespace tavrin
