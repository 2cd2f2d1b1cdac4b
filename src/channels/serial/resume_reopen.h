#pragma once

#include <functional>
#include <memory>

#include "platform/event_loop.h"

namespace tavrin {

// After the computer resumed from standby or hibernation, the serial settings are applied
// again on the sixth tick of TIM_INIT_SERIAL, once the devices are back. While a port is open
// the clocks are watched without a timer: a jump of the clocks is looked at, and a sleep shows
// as the boot clock running ahead of the monotonic one. A step of the time of day alone (NTP,
// the user) re-opens nothing.
class ResumeReopen {
 public:
  static constexpr double kJumpSeconds = 5;
  static constexpr int kTicksBeforeReopen = 6;

  ResumeReopen(EventLoop& loop, std::function<void()> reopen);

  // Whether there is an open port to look after.
  void watch(bool port_open);

 private:
  // Boot clock minus monotonic clock: the time spent asleep since the computer started.
  double time_asleep() const;
  void clocks_changed();
  void countdown_tick();

  EventLoop& loop_;
  std::function<void()> reopen_;
  std::unique_ptr<ClockChangeWatch> clock_watch_;
  std::unique_ptr<Timer> countdown_timer_;  // TIM_INIT_SERIAL
  double asleep_ = 0;
  int countdown_ticks_ = 0;
};

}  // namespace tavrin
