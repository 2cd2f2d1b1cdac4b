#pragma once

#include <array>
#include <string>

#include "core/line_text.h"

namespace tavrin {

// The values that live from line to line and that several parts of the
// system share. One instance, owned by the application and passed by reference.
struct ProcessState {
  static constexpr int kAnswerSlots = 25;
  static constexpr double kNoPulse = -1;

  LineText last_command;  // read by "LST_TXCMD"
  std::array<std::string, kAnswerSlots> answers;
  double serial_init_repeat_counter = 9999;
  std::string serial_init_interval_override;  // tag of INP_INIT_DELAY; empty for none
  double rts_pulse_deadline = kNoPulse;       // monotonic clock, seconds
  double dtr_pulse_deadline = kNoPulse;
  std::string path_override;                  // key sender: "API", "CUR" or empty
  std::string last_tcp_peer = "10.10.10.10";  // caption of AFF_LST_IP
  std::string last_usb_reading;               // tag of AFF_USBRXHEX
};

}  // namespace tavrin
