#pragma once

#include <functional>
#include <memory>

#include "platform/event_loop.h"

namespace tavrin {

// After the computer resumed from standby, the serial settings are applied
// again on the sixth tick of TIM_INIT_SERIAL, once the devices are back.
// TIM_DETECT looks once a second, and only while a port is open: a sleep
// shows as the boot clock running ahead of the monotonic one, and a program
// that was blocked as both the time of day and the monotonic clock moving
// 5 s or more between two ticks. A step of the time of day alone (NTP, the
// user) re-opens nothing.
class ResumeReopen {
 public:
  static constexpr double kJumpSeconds = 5;
  static constexpr int kTicksBeforeReopen = 6;

  ResumeReopen(EventLoop& loop, std::function<void()> reopen);

  // Whether there is an open port to look after.
  void watch(bool port_open);

 private:
  struct Clocks {
    double time_of_day = 0;
    double monotonic = 0;
    double asleep = 0;  // boot clock minus monotonic clock
  };

  Clocks read_clocks() const;
  void detect_tick();
  void countdown_tick();

  EventLoop& loop_;
  std::function<void()> reopen_;
  std::unique_ptr<Timer> detect_timer_;     // TIM_DETECT
  std::unique_ptr<Timer> countdown_timer_;  // TIM_INIT_SERIAL
  Clocks previous_;
  int countdown_ticks_ = 0;
};

}  // namespace tavrin
