#pragma once

#include <string>
#include <vector>

namespace tavrin {

// What the scale frame FR_USB_IN and the scale window show, kept by the logic for the views.
struct UsbScaleDisplay {
  static constexpr long kFoundColour = 0x80FF80;  // light green
  static constexpr long kErrorColour = 0x8080FF;  // ROUGE, light red

  std::string status = "NOT FOUND";
  std::string status_tooltip;
  long status_colour = kErrorColour;
  long port_colour = kErrorColour;  // INP_COMMPORT in scale mode
  bool arrow_visible = true;
  std::string arrow_tag = "1";
  std::string manufacturer;
  std::string model;
  // The list of "Specific Manufacturer:": the makers of the other devices of the last search.
  std::vector<std::string> manufacturers;
  std::string continuous_caption = "Continuous";
};

}  // namespace tavrin
