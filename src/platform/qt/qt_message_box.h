#pragma once

#include <QWidget>

#include "platform/message_box.h"

namespace tavrin {

// Opens above the window that has the focus, else above the main window while it is shown.
class QtMessageBox : public MessageBox {
 public:
  void set_main_window(QWidget* window) { main_window_ = window; }
  void show(const std::string& message, const std::string& title, MessageIcon icon) override;

 private:
  QWidget* main_window_ = nullptr;
};

}  // namespace tavrin
