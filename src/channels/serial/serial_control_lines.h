#pragma once

#include <memory>

#include "channels/serial/serial_channel.h"
#include "core/line_core.h"
#include "platform/event_loop.h"
#include "settings/settings_model.h"

namespace tavrin {

// The DTR and RTS output lines of the main port, following the switches
// SW_DTR and SW_RTS, with timed pulses. A refused change puts the channel
// into its error state. The pulse timer (TIM_RTS_DTR) runs only while a
// pulse is running and the serial section is enabled.
class SerialControlLines {
 public:
  SerialControlLines(LineCore& core, SettingsModel& settings, SerialChannel& channel);

  void apply_dtr();
  void apply_rts();
  // Raises the line now and drops it once the seconds have passed.
  void pulse_dtr(double seconds);
  void pulse_rts(double seconds);
  // SW_ENABLE_SERIAL changed: pulses wait while the section is disabled.
  void section_switched();
  bool pulsing() const {
    return dtr_pulse_deadline_ != kNoPulse || rts_pulse_deadline_ != kNoPulse;
  }

 private:
  static constexpr double kNoPulse = -1;

  void start_pulse(bool SerialSection::*line, double& deadline, double seconds);
  void resume_pulse_timer();
  void pulse_tick();
  void end_pulse(bool SerialSection::*line, double& deadline, double now);

  LineCore& core_;
  SettingsModel& settings_;
  SerialChannel& channel_;
  std::unique_ptr<Timer> pulse_timer_;
  double dtr_pulse_deadline_ = kNoPulse;  // monotonic clock, seconds
  double rts_pulse_deadline_ = kNoPulse;
};

}  // namespace tavrin
