#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

#include "platform/event_loop.h"

namespace tavrin {

// A timer of the kernel on the time of day, set to a moment far away and cancelled by the kernel
// whenever the clock is set or the computer resumes: each cancellation is a jump of the clocks.
// It never fires otherwise, so watching costs no wake-up.
class QtClockChangeWatch : public ClockChangeWatch {
 public:
  explicit QtClockChangeWatch(std::function<void()> changed);
  ~QtClockChangeWatch() override;
  QtClockChangeWatch(const QtClockChangeWatch&) = delete;
  QtClockChangeWatch& operator=(const QtClockChangeWatch&) = delete;

  // False when the kernel offers no such timer; then nothing is ever told.
  bool watching() const { return notifier_ != nullptr; }

 private:
  void arm();
  void readable();

  std::function<void()> changed_;
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tavrin
