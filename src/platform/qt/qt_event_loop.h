#pragma once

#include "platform/event_loop.h"
#include "platform/posix/local_clock.h"

namespace tavrin {

// The event loop of the running Qt application.
class QtEventLoop : public EventLoop {
 public:
  double time_of_day() const override;
  double monotonic_seconds() const override;
  double boot_seconds() const override;
  CalendarDate today() const override;
  std::unique_ptr<Timer> create_timer(std::function<void()> on_tick) override;
  std::unique_ptr<ClockChangeWatch> watch_clock_changes(std::function<void()> changed) override;
  // Safe to call from any thread: worker threads hand their results over with it.
  void post(std::function<void()> event) override;

 private:
  mutable LocalClock clock_;
};

}  // namespace tavrin
