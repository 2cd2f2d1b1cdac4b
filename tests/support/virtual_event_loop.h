#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "base/task.h"
#include "platform/event_loop.h"

namespace tavrin::testing {

// An event loop whose time moves only when a test (or a wait) moves it, so
// timers and waits are tested in microseconds and never flake.
class VirtualEventLoop : public EventLoop {
 public:
  VirtualEventLoop();
  ~VirtualEventLoop() override;

  double time_of_day() const override;
  double monotonic_seconds() const override { return static_cast<double>(now_ms_) / 1000; }
  double boot_seconds() const override { return static_cast<double>(now_ms_ + asleep_ms_) / 1000; }
  CalendarDate today() const override { return date_; }
  std::unique_ptr<Timer> create_timer(std::function<void()> on_tick) override;
  std::unique_ptr<ClockChangeWatch> watch_clock_changes(std::function<void()> changed) override;
  void post(std::function<void()> event) override;
  // Runs the events that are pending now, once.
  void process_events();

  // Moves time forward, firing every timer that falls due, in time order.
  void advance(double seconds);
  // Moves time forward from timer to timer until `done` holds or no timer is left.
  void run_until(const std::function<bool()>& done);
  // Starts the task and lets the virtual time run on until it is done.
  void finish(Task task) {
    task.start();
    run_until([&task] { return task.done(); });
  }
  void set_time_of_day(double seconds) {
    day_start_ms_ = now_ms_ - static_cast<int64_t>(seconds * 1000);
  }
  void set_date(const CalendarDate& date) { date_ = date; }
  // Steps the time of day alone, as NTP or the user does; no timer fires. The clock watches
  // are told at the next advance.
  void jump_clock(double seconds) {
    day_start_ms_ -= static_cast<int64_t>(seconds * 1000);
    clocks_jumped_ = true;
  }
  // The computer sleeps: the time of day and the boot clock move on, the
  // monotonic clock and the timers stand still.
  void suspend(double seconds) {
    jump_clock(seconds);
    asleep_ms_ += static_cast<int64_t>(seconds * 1000);
  }

  int64_t now_ms() const { return now_ms_; }

 protected:
  // Called before the virtual time jumps forward to a timer: a loop for tests
  // against real programs lets the same time pass for real.
  virtual void time_passes(double seconds) { static_cast<void>(seconds); }

 public:
  // How many timer ticks have fired: idle code should keep this low.
  int64_t timer_ticks() const { return timer_ticks_; }

 private:
  class VirtualTimer;
  class VirtualClockWatch;
  void run_due_timers(int64_t until_ms);
  void tell_clock_watches();
  bool fire_next_timer(int64_t until_ms);

  int64_t now_ms_ = 0;
  int64_t asleep_ms_ = 0;
  int64_t day_start_ms_ = -8 * 3600 * 1000;  // 08:00:00 at the start
  CalendarDate date_{2024, 3, 5};
  std::vector<VirtualTimer*> timers_;
  std::vector<VirtualClockWatch*> clock_watches_;
  bool clocks_jumped_ = false;
  std::deque<std::function<void()>> posted_;
  int64_t timer_ticks_ = 0;
};

}  // namespace tavrin::testing
