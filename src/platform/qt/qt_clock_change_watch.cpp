/*
 * Turns a cancelled realtime timerfd into a call of the handler. The constructor opens the
 * descriptor, puts a read notifier on it and arms it. Each wake-up reads, rearms and then calls
 * the handler, and the destructor drops the notifier before closing the descriptor it watches.
 */
#include "platform/qt/qt_clock_change_watch.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace tavrin {

QtClockChangeWatch::QtClockChangeWatch(std::function<void()> changed)
    : changed_(std::move(changed)),
      fd_(::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
  if (fd_ < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readable(); });
  arm();
}

QtClockChangeWatch::~QtClockChangeWatch() {
  notifier_.reset();
  if (fd_ >= 0) ::close(fd_);
}

// An absolute expiry far in the future on the time of day: only a cancellation ever wakes it.
void QtClockChangeWatch::arm() {
  constexpr time_t kFarAway = time_t{1} << 40;
  itimerspec far{};
  far.it_value.tv_sec = kFarAway;
  ::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr);
}

void QtClockChangeWatch::readable() {
  uint64_t expirations = 0;
  // A timer cancelled by a clock change fails its read with ECANCELED and goes on; any other read
  // failure returns without rearming or calling the handler.
  if (::read(fd_, &expirations, sizeof expirations) < 0 && errno != ECANCELED) return;
  arm();
  changed_();
}

}  // namespace tavrin
