#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/change_signal.h"
#include "core/line_core.h"
#include "core/line_processor.h"
#include "platform/event_loop.h"
#include "platform/file_system.h"
#include "settings/settings_model.h"

namespace tavrin {

// The initialisation file "INIT_SERIAL.TXT": sent to the main port when it
// opens (unless "{MANUAL}"), on request and at the interval of
// INP_INIT_DELAY, with the repeat counter that "{SERIALINIT[" sets.
class SerialInitFile {
 public:
  static constexpr const char* kFileName = "INIT_SERIAL.TXT";
  static constexpr double kUnlimited = 9999;

  // `path` gives the file's path in the configuration directory of the moment.
  SerialInitFile(LineCore& core, SettingsModel& settings, LineProcessor& processor,
                 FileSystem& files, std::function<std::string()> path);

  // Plain lines go to the port as they are, lines with commands to the line processor.
  void send();
  // The send of a successful port opening.
  void send_at_opening();
  // The button and INP_INIT_DELAY are usable exactly while the file exists.
  bool available() const { return available_; }
  // Raised when the file appears or goes away.
  ChangeSignal availability_changed;
  // INP_INIT_DELAY changed: the interval counts from the start again.
  void restart_interval() {
    seconds_ = 0;
    rearm();
  }

  // "{SERIALINIT[": an interval that stands in for INP_INIT_DELAY, and the number of sends left.
  void override_interval(std::string interval) {
    interval_override_ = std::move(interval);
    rearm();
  }
  void set_repeat_count(double count) {
    repeat_counter_ = count;
    rearm();
  }
  // "{SER_NB_INIT}".
  double repeat_counter() const { return repeat_counter_; }

 private:
  void check_availability();
  bool interval_wanted() const;
  void rearm();
  void set_interval(int interval_ms);
  void interval_tick();
  void count_send();
  std::string working_interval() const;

  LineCore& core_;
  SettingsModel& settings_;
  LineProcessor& processor_;
  FileSystem& files_;
  std::function<std::string()> path_;
  // TIM_INIT, while an interval is set; it also keeps the availability
  // current, as TIM_VIEW_INIT_SER does.
  std::unique_ptr<Timer> interval_timer_;
  bool available_ = false;
  int seconds_ = 0;
  double repeat_counter_ = kUnlimited;
  std::string interval_override_;  // tag of INP_INIT_DELAY; empty for none
};

}  // namespace tavrin
