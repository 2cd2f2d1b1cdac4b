#pragma once

#include <string>

namespace tavrin {

// Whether a HID device with this manufacturer string is a scale: a known scale maker, or the
// maker the user picked in "Specific Manufacturer:" (a blank pick matches nothing).
bool is_scale_manufacturer(const std::string& manufacturer, const std::string& specific);

}  // namespace tavrin
