#pragma once

#include <string>
#include <vector>

namespace tavrin {

// The lines of a file's text: a line ends at CR, CR LF or LF; a last line
// without an end counts as a line.
std::vector<std::string> split_lines(const std::string& text);

}  // namespace tavrin
