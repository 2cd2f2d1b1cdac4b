/*
 * Re-applies the serial settings a few seconds after a sleep is detected, but only while a port is
 * open.
 */
#include "channels/serial/resume_reopen.h"

namespace tavrin {

namespace {

constexpr int kSecondMs = 1000;

}  // namespace

ResumeReopen::ResumeReopen(EventLoop& loop, std::function<void()> reopen)
    : loop_(loop),
      reopen_(std::move(reopen)),
      countdown_timer_(loop.create_timer([this] { countdown_tick(); })) {}

void ResumeReopen::watch(bool port_open) {
  // Nothing changes when the watch already matches port_open. A new watch starts from the present
  // time asleep, so sleeps that happened earlier are not counted.
  if (port_open == (clock_watch_ != nullptr)) return;
  if (!port_open) {
    clock_watch_.reset();
    return;
  }
  asleep_ = time_asleep();
  clock_watch_ = loop_.watch_clock_changes([this] { clocks_changed(); });
}

double ResumeReopen::time_asleep() const {
  return loop_.boot_seconds() - loop_.monotonic_seconds();
}

void ResumeReopen::clocks_changed() {
  const double asleep = time_asleep();
  // The countdown starts only when the time asleep grows by at least 5 s. For example, a rise from
  // 10 to 70 starts it, and the reopen comes on the sixth 1 s tick.
  if (asleep - asleep_ >= kJumpSeconds) countdown_timer_->start(kSecondMs);
  asleep_ = asleep;
}

void ResumeReopen::countdown_tick() {
  if (++countdown_ticks_ < kTicksBeforeReopen) return;
  countdown_timer_->stop();
  countdown_ticks_ = 0;
  reopen_();
}

}  // namespace tavrin
