#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// Cuts a byte stream into lines at line feeds. A carriage return before the
// line feed stays part of the line; text after the last line feed is a line
// of its own once the stream ends, so no line is lost.
class InputLines {
 public:
  // Calls `take(line)` with each line the bytes complete. The line is a
  // buffer of this object, reused for the next line, which `take` may change.
  template <class Take>
  void feed(std::string_view bytes, Take&& take) {
    for (size_t end = bytes.find('\n'); end != std::string_view::npos; end = bytes.find('\n')) {
      pending_.append(bytes.substr(0, end));
      take(pending_);
      pending_.clear();
      bytes.remove_prefix(end + 1);
    }
    pending_.append(bytes);
  }
  std::vector<std::string> feed(std::string_view bytes);
  std::optional<std::string> finish();

 private:
  std::string pending_;
};

}  // namespace tavrin
