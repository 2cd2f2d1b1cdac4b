#pragma once

#include <functional>
#include <string>

#include "app/password_field.h"

namespace tavrin {

// The password field's surroundings when there are no windows (headless and
// filter runs): the form changes have nothing to show.
class WindowlessHost : public PasswordFieldHost {
 public:
  explicit WindowlessHost(std::function<void()> end_program)
      : end_program_(std::move(end_program)) {}

  void show_unlocked_form() override {}
  void show_locked_form() override {}
  void clear_field() override {}
  void end_program() override { end_program_(); }

 private:
  std::function<void()> end_program_;
};

}  // namespace tavrin
