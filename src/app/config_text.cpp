/*
 * Splits and joins configuration text at carriage-return line ends, and writes numbers in the
 * files' blank-padded form.
 */
#include "app/config_text.h"

#include "core/notation.h"
#include "core/number_format.h"

namespace tavrin {

// A line ends at a carriage return, and a line feed just after it is skipped. A lone line feed
// stays inside the line, and a final CR adds no empty last line.
std::vector<std::string> split_config_lines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t cr = bytes.find('\r', start);
    if (cr == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, cr - start));
    start = cr + 1;
    if (start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

std::string join_config_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// A non-negative number gets a blank where the minus sign would stand, and every number gets a
// trailing blank.
std::string print_number(double value) {
  return (value < 0 ? "" : " ") + format_general(value) + " ";
}

double line_number(std::string_view text) { return read_number(text); }

std::string number_text(std::string_view text) { return format_general(line_number(text)); }

}  // namespace tavrin
