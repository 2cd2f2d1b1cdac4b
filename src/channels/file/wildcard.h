#pragma once

#include <string_view>

namespace tavrin {

bool has_wildcards(std::string_view pattern);
// * matches any run of characters, ? any one character; letters match in
// either case, as file names do where these paths come from.
bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace tavrin
