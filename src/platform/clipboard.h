#pragma once

#include <string>

namespace tavrin {

// The system clipboard's text, as 8-bit code-page text.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Empty when the clipboard holds no text.
  virtual std::string text() const = 0;
  virtual void set_text(const std::string& text) = 0;
};

}  // namespace tavrin
