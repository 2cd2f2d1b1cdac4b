/*
 * Implements a test event loop whose clock is a millisecond counter that moves only through
 * advance, run_until and timer firing. Timers and clock watches add themselves to the loop's lists
 * when built and remove themselves when destroyed, so the loop holds raw pointers that their
 * owners may free at any time. Time moves by picking the earliest active timer due within a limit,
 * moving the clock to it, firing it and then running the posted events. This repeats until the
 * limit, a done condition or the last due timer is reached. Clock jumps are only flagged, and the
 * watches hear of them at the next advance.
 */
#include "virtual_event_loop.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrin::testing {

class VirtualEventLoop::VirtualTimer : public Timer {
 public:
  VirtualTimer(VirtualEventLoop& loop, std::function<void()> on_tick)
      : loop_(loop), on_tick_(std::move(on_tick)) {
    loop_.timers_.push_back(this);
  }
  ~VirtualTimer() override { std::erase(loop_.timers_, this); }

  void start(int interval_ms) override {
    interval_ms_ = interval_ms;
    active_ = true;
    // A zero or negative interval counts as 1 ms, so a timer never falls due at the instant it
    // starts and the run loops cannot spin without time moving; start(0) at now 100 gives due 101.
    due_ms_ = loop_.now_ms_ + std::max(1, interval_ms);
  }
  void stop() override { active_ = false; }
  bool active() const override { return active_; }
  int interval_ms() const override { return interval_ms_; }

  int64_t due_ms() const { return due_ms_; }
  void fire() {
    // The next due time is counted from the previous due time, not from now, so ticks stay on
    // their grid; an interval of 500 started at 0 falls due at 500, 1000, 1500.
    due_ms_ += std::max(1, interval_ms_);
    on_tick_();
  }

 private:
  VirtualEventLoop& loop_;
  std::function<void()> on_tick_;
  int interval_ms_ = 0;
  bool active_ = false;
  int64_t due_ms_ = 0;
};

class VirtualEventLoop::VirtualClockWatch : public ClockChangeWatch {
 public:
  VirtualClockWatch(VirtualEventLoop& loop, std::function<void()> changed)
      : loop_(loop), changed_(std::move(changed)) {
    loop_.clock_watches_.push_back(this);
  }
  ~VirtualClockWatch() override { std::erase(loop_.clock_watches_, this); }
  void tell() { changed_(); }

 private:
  VirtualEventLoop& loop_;
  std::function<void()> changed_;
};

VirtualEventLoop::VirtualEventLoop() = default;
VirtualEventLoop::~VirtualEventLoop() = default;

double VirtualEventLoop::time_of_day() const {
  const int64_t day_ms = 24LL * 3600 * 1000;
  // The double modulo keeps the result in [0, one day) even when now lies before day_start or the
  // clock jumped back; at start now is 0 and day_start is -8 h, giving 28800 s, which is 08:00.
  const int64_t ms = ((now_ms_ - day_start_ms_) % day_ms + day_ms) % day_ms;
  return ms / 1000.0;
}

std::unique_ptr<Timer> VirtualEventLoop::create_timer(std::function<void()> on_tick) {
  return std::make_unique<VirtualTimer>(*this, std::move(on_tick));
}

std::unique_ptr<ClockChangeWatch> VirtualEventLoop::watch_clock_changes(
    std::function<void()> changed) {
  return std::make_unique<VirtualClockWatch>(*this, std::move(changed));
}

void VirtualEventLoop::tell_clock_watches() {
  if (!clocks_jumped_) return;
  clocks_jumped_ = false;
  // Works on a copy because a watch's callback may destroy watches and change clock_watches_; each
  // watch is checked as still registered before it is told.
  const std::vector<VirtualClockWatch*> watches = clock_watches_;
  for (VirtualClockWatch* watch : watches) {
    if (std::find(clock_watches_.begin(), clock_watches_.end(), watch) != clock_watches_.end()) {
      watch->tell();
    }
  }
}

void VirtualEventLoop::post(std::function<void()> event) { posted_.push_back(std::move(event)); }

void VirtualEventLoop::process_events() {
  // Only what is pending now runs; what those events post waits for the next call.
  std::deque<std::function<void()>> pending;
  // Swapping empties posted_ before any event runs, so events posted from here go into the new
  // queue and wait for the next call.
  pending.swap(posted_);
  for (auto& event : pending) event();
}

bool VirtualEventLoop::fire_next_timer(int64_t until_ms) {
  VirtualTimer* next = nullptr;
  for (VirtualTimer* timer : timers_) {
    if (timer->active() && timer->due_ms() <= until_ms &&
        (!next || timer->due_ms() < next->due_ms())) {
      next = timer;
    }
  }
  if (!next) return false;
  // Only a forward gap is handed to time_passes; the max below keeps the clock from moving back.
  if (next->due_ms() > now_ms_) time_passes(static_cast<double>(next->due_ms() - now_ms_) / 1000);
  now_ms_ = std::max(now_ms_, next->due_ms());
  ++timer_ticks_;
  next->fire();
  process_events();
  return true;
}

void VirtualEventLoop::run_due_timers(int64_t until_ms) {
  // Fires every active timer due at or before until_ms, one by one in due order; an interval of
  // 500 over one second fires twice.
  while (fire_next_timer(until_ms)) {
  }
  // The clock ends at until_ms even when no timer fell due there.
  now_ms_ = std::max(now_ms_, until_ms);
}

void VirtualEventLoop::run_until(const std::function<bool()>& done) {
  process_events();
  // done is checked before each timer, so the loop stops as soon as it holds; with no active timer
  // left it returns even if done is still false.
  while (!done() && fire_next_timer(std::numeric_limits<int64_t>::max())) {
  }
}

void VirtualEventLoop::advance(double seconds) {
  // Jumped clocks and pending events are handled before time moves, so they see the time of the
  // jump.
  tell_clock_watches();
  process_events();
  // The seconds are rounded to the nearest millisecond: 0.5 gives 500.
  run_due_timers(now_ms_ + static_cast<int64_t>(std::llround(seconds * 1000)));
}

}  // namespace tavrin::testing
