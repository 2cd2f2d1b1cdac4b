#pragma once

#include <cstddef>
#include <string>

#include "base/change_signal.h"
#include "base/status_colour.h"
#include "channels/network/link_state.h"

namespace tavrin {

// AFF_TCP_STATUS with its tooltip and colour, and the error arrow FLECHE_TCP.
struct TcpStatus {
  LinkState state = LinkState::Closed;
  size_t clients = 0;  // with LinkState::ServerClients
  std::string tooltip;
  StatusColour colour = StatusColour::ButtonFace;
  bool arrow_blinking = false;  // the arrow's tag "1"
  ChangeSignal changed;

  std::string caption() const { return link_caption(state, clients); }

  // A new state and the colour and arrow that follow from it.
  void show(LinkState new_state, size_t client_count = 0) {
    state = new_state;
    clients = client_count;
    arrow_blinking = !is_connected(state);
    if (is_connected(state)) {
      colour = StatusColour::LightGreen;
    } else if (state != LinkState::NoAddress) {
      colour = StatusColour::LightRed;
    } else {
      colour = StatusColour::ButtonFace;
    }
    changed.notify();
  }
};

}  // namespace tavrin
