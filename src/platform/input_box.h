#pragma once

#include <optional>
#include <string>

namespace tavrin {

struct ScreenPoint {
  int x_twips = 0;
  int y_twips = 0;
};

// A modal box that asks the operator for one line of text. Events keep running
// while it is open. Cancel gives an empty answer.
class InputBox {
 public:
  virtual ~InputBox() = default;
  virtual std::string ask(const std::string& prompt, const std::string& title,
                          const std::string& default_answer,
                          std::optional<ScreenPoint> position) = 0;
};

}  // namespace tavrin
