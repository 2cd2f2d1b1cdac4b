#pragma once

#include <string>

namespace tavrin {

enum class MessageIcon { None, Error, Question, Information };

// A modal message with an OK button.
class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual void show(const std::string& message, const std::string& title, MessageIcon icon) = 0;
};

}  // namespace tavrin
