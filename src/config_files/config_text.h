#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text conventions of every configuration file: 8-bit text, lines ended
// by CR LF (a reader also takes a lone CR or a lone LF, as an editor on this
// system writes them), whole numbers written " 1 ", two-valued settings
// "True"/"False".
namespace tavrin {

std::vector<std::string> split_config_lines(std::string_view bytes);
// Whether some line ends with a line feed alone (a file edited on this system).
bool has_bare_line_feeds(std::string_view bytes);
std::string join_config_lines(const std::vector<std::string>& lines);

// A number as the platform's print-to-file writes it: " 1 ", "-1 ".
std::string print_number(double value);
// The numeric value of a setting's text, as the readers take it: "x" is 0.
double line_number(std::string_view text);
// The value as a setting holds it after a numeric read: "1", "0", "2.5".
std::string number_text(std::string_view text);

}  // namespace tavrin
