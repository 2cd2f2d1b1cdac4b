#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/line_core.h"
#include "core/line_processor.h"
#include "platform/event_loop.h"
#include "platform/serial_port.h"
#include "settings/settings_model.h"

namespace tavrin {

// Texts run when the CTS or DSR input line of the main port goes on (push)
// or off (release), watched every 100 ms (TIM_CTS_DSR) while any is set.
class CtsDsrActions {
 public:
  CtsDsrActions(LineCore& core, SettingsModel& settings, LineProcessor& processor,
                SerialPort& port);

  // The four input boxes of the button "CTS && DSR"; each answer replaces its action.
  void configure();
  // Starts or stops the watch after the action texts changed.
  void apply();

  bool watching() const { return watch_timer_->active(); }
  // The button lights up while actions are set; the DTR and RTS switches then
  // follow the input lines and cannot be used.
  bool button_lit() const { return watching(); }
  bool control_switches_usable() const { return !watching(); }

 private:
  struct Line {
    std::string SerialSection::*push;
    std::string SerialSection::*release;
    std::optional<bool> (SerialPort::*read)() const;
    bool last_seen = false;
  };

  void watch_tick();
  void watch(Line& line);

  LineCore& core_;
  SettingsModel& settings_;
  LineProcessor& processor_;
  SerialPort& port_;
  Line cts_{&SerialSection::cts_on_action, &SerialSection::cts_off_action, &SerialPort::cts};
  Line dsr_{&SerialSection::dsr_on_action, &SerialSection::dsr_off_action, &SerialPort::dsr};
  std::unique_ptr<Timer> watch_timer_;
};

}  // namespace tavrin
