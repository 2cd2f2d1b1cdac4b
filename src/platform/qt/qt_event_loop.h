#pragma once

#include <chrono>

#include "platform/event_loop.h"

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
  void process_events() override;
  void wait(double seconds) override;
  void pause(double seconds) override;

  // Lets process_events() run the pending events at most once per interval
  // (looking at the clock only every 16th call) and return at once
  // otherwise. The filter tool yields after every line but has nothing that
  // delivers lines; polling the loop each time would cost more than the line.
  void limit_yields(std::chrono::steady_clock::duration interval) { yield_interval_ = interval; }

 private:
  std::chrono::steady_clock::duration yield_interval_{};
  std::chrono::steady_clock::time_point last_yield_{};
  unsigned yields_skipped_ = 0;
};

}  // namespace tavrin
