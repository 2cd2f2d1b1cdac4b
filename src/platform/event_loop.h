#pragma once

#include <algorithm>
#include <cmath>
#include <coroutine>
#include <functional>
#include <memory>
#include <stdexcept>

namespace tavrin {

struct CalendarDate {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

// A repeating timer on the event loop's thread. Its callback never runs while
// the timer is stopped; start() restarts the interval from now.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void start(int interval_ms) = 0;
  virtual void stop() = 0;
  virtual bool active() const = 0;
  virtual int interval_ms() const = 0;
};

// Says, while it lives, that the computer's clocks jumped: the computer resumed from standby
// or hibernation, or the time of day was set. Nothing runs while the clocks go on steadily.
class ClockChangeWatch {
 public:
  virtual ~ClockChangeWatch() = default;
};

// Everything the logic knows about time and the event loop. The logic never
// reads the wall clock or sleeps directly, so tests can drive time by hand.
class Sleep;

// Thrown from a guarded sleep whose owner is gone by the time it ends: the
// waiting line stops there instead of going on into freed objects.
struct WaitCancelled : std::runtime_error {
  WaitCancelled() : std::runtime_error("what it waited in is gone") {}
};

// Held by an object whose coroutines sleep on the loop; their sleeps are
// guarded by it. A copy is a guard of its own.
class WaitGuard {
 public:
  WaitGuard() = default;
  WaitGuard(const WaitGuard&) : WaitGuard() {}
  WaitGuard& operator=(const WaitGuard&) { return *this; }
  std::weak_ptr<const int> token() const { return token_; }

 private:
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

class EventLoop {
 public:
  virtual ~EventLoop() = default;

  // Seconds since local midnight, with fractions: for what the user reads
  // (placeholders, file names). It may step (NTP, time zones, midnight).
  virtual double time_of_day() const = 0;
  // Seconds on a clock that only moves forward at a steady pace: every
  // interval (framing, pulses, retries) is measured on it. It stands still
  // while the computer sleeps.
  virtual double monotonic_seconds() const = 0;
  // Seconds on a steady clock that also runs while the computer sleeps; its
  // distance to the monotonic clock grows by the time spent asleep.
  virtual double boot_seconds() const = 0;
  virtual CalendarDate today() const = 0;

  virtual std::unique_ptr<Timer> create_timer(std::function<void()> on_tick) = 0;
  // The function runs on the loop after each jump of the clocks, until the watch is gone.
  virtual std::unique_ptr<ClockChangeWatch> watch_clock_changes(std::function<void()> changed) = 0;
  // Runs the function on the loop as a separate event, after the current one.
  virtual void post(std::function<void()> event) = 0;

  // `co_await loop.sleep(seconds)` in a Task: the task goes on from the loop
  // once the time has passed, and every other event runs meanwhile. The
  // logic never blocks and never runs the loop from inside an event.
  Sleep sleep(double seconds);
  // The same, ending in WaitCancelled when the guard's owner is gone by then.
  Sleep sleep(double seconds, const WaitGuard& guard);
};

// The awaitable of EventLoop::sleep. The wake-up is posted as an event of its
// own (never run inside the timer's tick), and it is dropped when the waiting
// task is destroyed first.
class Sleep {
 public:
  Sleep(EventLoop& loop, double seconds, std::weak_ptr<const int> owner = {})
      : loop_(loop), seconds_(seconds), owner_(std::move(owner)), guarded_(!owner_.expired()) {}

  bool await_ready() const noexcept { return !(seconds_ > 0); }
  void await_suspend(std::coroutine_handle<> waiting) {
    waiting_ = std::make_shared<std::coroutine_handle<>>(waiting);
    timer_ = loop_.create_timer([this, wake = std::weak_ptr(waiting_)] {
      timer_->stop();
      loop_.post([wake] {
        if (const auto handle = wake.lock()) handle->resume();
      });
    });
    timer_->start(std::max(1, static_cast<int>(std::lround(seconds_ * 1000))));
  }
  void await_resume() const {
    if (guarded_ && owner_.expired()) throw WaitCancelled();
  }

 private:
  EventLoop& loop_;
  double seconds_;
  std::weak_ptr<const int> owner_;
  bool guarded_;
  std::shared_ptr<std::coroutine_handle<>> waiting_;
  std::unique_ptr<Timer> timer_;
};

inline Sleep EventLoop::sleep(double seconds) { return Sleep(*this, seconds); }
inline Sleep EventLoop::sleep(double seconds, const WaitGuard& guard) {
  return Sleep(*this, seconds, guard.token());
}

}  // namespace tavrin
