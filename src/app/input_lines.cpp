/*
 * pending_ keeps the bytes after the last line feed across feed calls, so a line split between
 * reads is joined.
 */
#include "app/input_lines.h"

namespace tavrin {

std::vector<std::string> InputLines::feed(std::string_view bytes) {
  std::vector<std::string> lines;
  for (const char c : bytes) {
    if (c == '\n') {
      lines.push_back(std::move(pending_));
      pending_.clear();
    } else {
      pending_ += c;
    }
  }
  return lines;
}

std::optional<std::string> InputLines::finish() {
  // Input ending in a line feed adds no empty last line.
  if (pending_.empty()) return std::nullopt;
  std::string last = std::move(pending_);
  pending_.clear();
  return last;
}

}  // namespace tavrin
