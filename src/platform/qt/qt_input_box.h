#pragma once

#include "platform/input_box.h"

namespace tavrin {

class QtInputBox : public InputBox {
 public:
  std::string ask(const std::string& prompt, const std::string& title,
                  const std::string& default_answer, std::optional<ScreenPoint> position) override;
};

}  // namespace tavrin
