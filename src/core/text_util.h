#pragma once

#include <string>
#include <string_view>

namespace tavrin {

std::string to_upper(std::string_view text);
// Blanks removed at both ends.
std::string trim_blanks(std::string_view text);

}  // namespace tavrin
