/*
 * Password-field host that appends a fixed word to requests for each request the field makes, in
 * call order. Tests can then ask saw() whether a request came at all, or compare the whole
 * sequence.
 */
#pragma once

#include <string>
#include <vector>

#include "app/password_field.h"

namespace tavrin::testing {

// Records what the password field asked of the windows, one word per request.
class RecordingPasswordHost : public PasswordFieldHost {
 public:
  void show_unlocked_form() override { record("unlocked"); }
  void show_locked_form() override { record("locked"); }
  void clear_field() override { record("clear"); }
  void close_help() override { record("close help"); }
  void hide_buttons_panel() override { record("hide panel"); }
  void open_mouse_window() override { record("mouse"); }
  void open_finder() override { record("finder"); }
  void save_skin() override { record("save skin"); }
  void load_skin() override { record("load skin"); }
  void start_hide_buttons() override { record("start hide"); }
  void refresh_buttons() override { record("refresh buttons"); }
  void end_program() override { record("end"); }

  // Linear search; true when the word was recorded at least once since requests was last cleared.
  bool saw(const std::string& request) const {
    for (const std::string& r : requests) {
      if (r == request) return true;
    }
    return false;
  }

  std::vector<std::string> requests;

 private:
  void record(const std::string& request) { requests.push_back(request); }
};

}  // namespace tavrin::testing
