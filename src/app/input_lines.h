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
  std::vector<std::string> feed(std::string_view bytes);
  std::optional<std::string> finish();

 private:
  std::string pending_;
};

}  // namespace tavrin
