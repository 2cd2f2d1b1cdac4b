#pragma once

#include <string>

#include "base/change_signal.h"
#include "base/status_colour.h"

namespace tavrin {

// AFF_TCP_STATUS with its tooltip and colour, and the error arrow FLECHE_TCP.
struct TcpStatus {
  std::string caption = "CLOSE";
  std::string tooltip;
  StatusColour colour = StatusColour::ButtonFace;
  bool arrow_blinking = false;  // the arrow's tag "1"
  ChangeSignal changed;

  // A new caption and the colour and arrow that follow from it.
  void show(const std::string& new_caption) {
    caption = new_caption;
    arrow_blinking = true;
    if (caption.find("CONNECT") != std::string::npos) {
      colour = StatusColour::LightGreen;
      arrow_blinking = false;
    } else if (caption != "-----") {
      colour = StatusColour::LightRed;
    } else {
      colour = StatusColour::ButtonFace;
    }
    changed.notify();
  }
};

}  // namespace tavrin
