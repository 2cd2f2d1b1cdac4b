/*
 * Message box that keeps each message shown as "title: message" in order, along with the icon of
 * the last one.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/message_box.h"

namespace tavrin::testing {

class RecordingMessageBox : public MessageBox {
 public:
  void show(const std::string& message, const std::string& title, MessageIcon icon) override {
    shown.push_back(title + ": " + message);
    last_icon = icon;
  }
  std::vector<std::string> shown;
  MessageIcon last_icon = MessageIcon::None;
};

}  // namespace tavrin::testing
