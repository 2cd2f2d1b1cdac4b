/*
 * Cuts text into lines at CR, LF or CR LF. split_lines drops the ends and keeps an unended tail.
 * ended_lines keeps each end and leaves the unended tail out, so a caller can hold that tail until
 * more text comes. without_end trims one line at its first end character.
 */
#include "channels/file/text_lines.h"

namespace tavrin {

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // A CR directly followed by LF is one end, so the LF is skipped instead of closing an empty
    // line; "a\r\nb" gives "a" and "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // An unended tail still counts as a line, and empty text gives no lines.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string> ended_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = text.find_first_of("\r\n"); i != std::string::npos;
       i = text.find_first_of("\r\n", start)) {
    // A CR as the very last character closes its line alone: "a\r" gives "a\r".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(text.substr(start, i + 1 - start));
    start = i + 1;
  }
  return lines;
}

std::string without_end(const std::string& line) {
  const size_t end = line.find_first_of("\r\n");
  return end == std::string::npos ? line : line.substr(0, end);
}

}  // namespace tavrin
