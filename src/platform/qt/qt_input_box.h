#pragma once

#include <QWidget>

#include "platform/input_box.h"

namespace tavrin {

// Opens above the window that has the focus, else above the main window while it is shown.
class QtInputBox : public InputBox {
 public:
  void set_main_window(QWidget* window) { main_window_ = window; }
  std::string ask(const std::string& prompt, const std::string& title,
                  const std::string& default_answer, std::optional<ScreenPoint> position) override;

 private:
  QWidget* main_window_ = nullptr;
};

}  // namespace tavrin
