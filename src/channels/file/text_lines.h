#pragma once

#include <string>
#include <vector>

namespace tavrin {

// The lines of a file's text: a line ends at CR, CR LF or LF; a last line
// without an end counts as a line.
std::vector<std::string> split_lines(const std::string& text);

// The ended lines at the start of `text`, each with its end; what follows the
// last end is not among them. A CR at the very end counts as an end (the LF
// that may complete it has not come yet).
std::vector<std::string> ended_lines(const std::string& text);

// A line without its end (CR, LF or CR LF).
std::string without_end(const std::string& line);

}  // namespace tavrin
