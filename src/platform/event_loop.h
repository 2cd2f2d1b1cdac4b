#pragma once

#include <functional>
#include <memory>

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

  // Lets the events that are pending now run once.
  virtual void process_events() = 0;
  // Waits the given time while events keep running.
  virtual void wait(double seconds) = 0;
  // Blocks for the given time without letting events run.
  virtual void pause(double seconds) = 0;
};

}  // namespace tavrin
