#pragma once

#include <optional>
#include <string>

namespace tavrin {

// What the fields of the serial section accept. Commas are kept out because
// the settings are stored comma-separated.

// The character a key typed into the control inserts; none when refused.
std::optional<char> filter_serial_key(const std::string& control, char key);
// The text the control keeps when the operator leaves it.
std::string filter_serial_field_on_leave(const std::string& control, const std::string& text);

}  // namespace tavrin
