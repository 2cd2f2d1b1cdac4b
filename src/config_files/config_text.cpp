/*
 * Splits configuration bytes into lines and joins lines back with CR LF, and converts a setting's
 * text to a number and back through the shared number notation.
 */
#include "config_files/config_text.h"

#include "core/notation.h"
#include "core/number_format.h"

namespace tavrin {

std::vector<std::string> split_config_lines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
    // A CR directly followed by LF is one line end, so "a\r\nb" gives two lines; "a\n\rb" gives
    // three, the middle one empty, because only CR then LF is paired.
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

bool has_bare_line_feeds(std::string_view bytes) {
  for (size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
    // The at == 0 test keeps an LF at the very start from reading before the buffer.
    if (at == 0 || bytes[at - 1] != '\r') return true;
  }
  return false;
}

std::string join_config_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  // The last line also gets CR LF, so splitting the joined text returns the same lines, as long as
  // no line holds CR or LF itself.
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string print_number(double value) {
  return (value < 0 ? "" : " ") + format_general(value) + " ";
}

double line_number(std::string_view text) { return read_number(text); }

std::string number_text(std::string_view text) { return format_general(line_number(text)); }

}  // namespace tavrin
