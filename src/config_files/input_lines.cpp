/*
 * Gathers the lines completed by the template feed into a vector, and on finish returns the text
 * that followed the last line feed, if there is any.
 */
#include "config_files/input_lines.h"

namespace tavrin {

std::vector<std::string> InputLines::feed(std::string_view bytes) {
  std::vector<std::string> lines;
  feed(bytes, [&lines](const std::string& line) { lines.push_back(line); });
  return lines;
}

std::optional<std::string> InputLines::finish() {
  if (pending_.empty()) return std::nullopt;
  std::string last = std::move(pending_);
  pending_.clear();
  return last;
}

}  // namespace tavrin
