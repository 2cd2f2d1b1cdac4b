#pragma once

#include "platform/clipboard.h"

namespace tavrin {

class QtClipboard : public Clipboard {
 public:
  std::string text() const override;
  void set_text(const std::string& text) override;
};

}  // namespace tavrin
