#include "platform/qt/qt_event_loop.h"

#include <QCoreApplication>
#include <QTimer>
#include <ctime>

#include "platform/qt/qt_clock_change_watch.h"

namespace tavrin {

namespace {

class QtTimer : public Timer {
 public:
  explicit QtTimer(std::function<void()> on_tick) {
    // Typing delays and pauses are timed by these timers: to the millisecond,
    // not within the 5 % a coarse timer may drift.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(on_tick));
  }
  void start(int interval_ms) override { timer_.start(interval_ms); }
  void stop() override { timer_.stop(); }
  bool active() const override { return timer_.isActive(); }
  int interval_ms() const override { return timer_.interval(); }

 private:
  QTimer timer_;
};

}  // namespace

// In whole milliseconds, as a file name made of it expects.
double QtEventLoop::time_of_day() const {
  const LocalClock::Reading now = clock_.now();
  const std::tm& at = now.calendar;
  const long long milliseconds =
      ((at.tm_hour * 60LL + at.tm_min) * 60 + at.tm_sec) * 1000 + now.milliseconds;
  return static_cast<double>(milliseconds) / 1000.0;
}

namespace {

double clock_seconds(clockid_t clock) {
  timespec now{};
  ::clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

double QtEventLoop::monotonic_seconds() const { return clock_seconds(CLOCK_MONOTONIC); }

double QtEventLoop::boot_seconds() const { return clock_seconds(CLOCK_BOOTTIME); }

CalendarDate QtEventLoop::today() const {
  const std::tm& at = clock_.now().calendar;
  return {at.tm_year + 1900, at.tm_mon + 1, at.tm_mday};
}

std::unique_ptr<Timer> QtEventLoop::create_timer(std::function<void()> on_tick) {
  return std::make_unique<QtTimer>(std::move(on_tick));
}

std::unique_ptr<ClockChangeWatch> QtEventLoop::watch_clock_changes(std::function<void()> changed) {
  return std::make_unique<QtClockChangeWatch>(std::move(changed));
}

void QtEventLoop::post(std::function<void()> event) {
  // A queued call is safe from any thread; it runs on the application's thread.
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(event), Qt::QueuedConnection);
}

}  // namespace tavrin
