#pragma once

#include <optional>
#include <string>

namespace tavrin {

// The working timeout and end-of-text texts of the serial channel and what
// they select. The receiver asks for them at every arrival and every poll,
// so the texts are read once when they are set ("{SERIAL_TIMEOUT[" takes
// effect on the next poll).
class SerialWorkingValues {
 public:
  SerialWorkingValues() { set_pause_text(".1"); }  // until the first apply

  void set_pause_text(const std::string& text);
  // Empty or blank: no end-of-text character.
  void set_end_of_text(const std::string& text);

  // The numeric value v of the working timeout.
  double timeout() const { return timeout_; }
  // Lines are framed by time: v > 0 and its whole part is not 999.
  bool timeout_mode() const { return !repeat_mode_ && timeout_ > 0; }
  // Repeated lines are suppressed: the whole part of v is 999.
  bool repeat_mode() const { return repeat_mode_; }
  // Seconds within which a repeated line stays suppressed; 0 for plain "999".
  double repeat_window() const { return repeat_window_; }
  bool has_etx() const { return has_etx_; }
  // The end-of-text character; none when the code lies outside 0..255.
  std::optional<char> etx() const { return etx_; }

 private:
  double timeout_ = 0;
  bool repeat_mode_ = false;
  double repeat_window_ = 0;
  bool has_etx_ = false;
  std::optional<char> etx_;
};

}  // namespace tavrin
