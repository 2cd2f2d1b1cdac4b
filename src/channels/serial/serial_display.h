#pragma once

#include <string>

namespace tavrin {

// What the serial section shows, kept by the logic for the views to draw:
// the port box colour, the blinking error arrow and the frames of the
// serial and USB scale modes.
struct SerialDisplay {
  static constexpr long kOpenColour = 0x80FF80;   // light green
  static constexpr long kErrorColour = 0x8080FF;  // ROUGE, light red
  static constexpr long kWindowColour = 0xFFFFFF;
  static constexpr const char* kNoPermission = "no permission: add the user to the dialout group";

  long port_colour = kWindowColour;
  bool port_enabled = true;
  bool arrow_visible = false;
  std::string arrow_tag = "0";  // "1" in the error state
  std::string problem;          // in the error state, what the user can do about it (kNoPermission)
  bool usb_scale_mode = false;  // FR_USB_IN shown, FR_SERIAL_IN hidden
  std::string scale_status;
  long scale_status_colour = kWindowColour;

  bool in_error() const { return arrow_tag == "1"; }
};

}  // namespace tavrin
