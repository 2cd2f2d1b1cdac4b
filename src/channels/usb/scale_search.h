#pragma once

#include <span>
#include <string>

namespace tavrin {

// What the manufacturer string of a known scale maker's device contains, upper-cased. The udev
// rule that gives the user access to scales is written from the same list.
std::span<const char* const> scale_makers();

// Whether a HID device with this manufacturer string is a scale: a known scale maker, or the
// maker the user picked in "Specific Manufacturer:" (a blank pick matches nothing).
bool is_scale_manufacturer(const std::string& manufacturer, const std::string& specific);

}  // namespace tavrin
