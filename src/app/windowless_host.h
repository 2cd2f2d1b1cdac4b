#pragma once

#include <functional>
#include <string>

#include "app/date_time_text.h"
#include "app/password_field.h"

namespace tavrin {

// The password field's surroundings when there are no windows (headless and
// filter runs): the form changes have nothing to show.
class WindowlessHost : public PasswordFieldHost {
 public:
  WindowlessHost(const EventLoop& loop, std::function<void()> end_program)
      : loop_(loop), end_program_(std::move(end_program)) {}

  void show_unlocked_form() override {}
  void show_locked_form() override {}
  void clear_field() override {}
  void close_help() override {}
  void hide_buttons_panel() override {}
  void open_mouse_window() override {}
  void open_finder() override {}
  void save_skin() override {}
  void load_skin() override {}
  void start_hide_buttons() override {}
  void refresh_buttons() override {}
  void end_program() override { end_program_(); }
  std::string date_and_time() const override { return date_and_time_text(loop_); }

 private:
  const EventLoop& loop_;
  std::function<void()> end_program_;
};

}  // namespace tavrin
