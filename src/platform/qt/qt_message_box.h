#pragma once

#include "platform/message_box.h"

namespace tavrin {

class QtMessageBox : public MessageBox {
 public:
  void show(const std::string& message, const std::string& title, MessageIcon icon) override;
};

}  // namespace tavrin
