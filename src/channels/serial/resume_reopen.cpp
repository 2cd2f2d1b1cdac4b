#include "channels/serial/resume_reopen.h"

namespace tavrin {

namespace {

constexpr int kSecondMs = 1000;

}  // namespace

ResumeReopen::ResumeReopen(EventLoop& loop, std::function<void()> reopen)
    : loop_(loop),
      reopen_(std::move(reopen)),
      detect_timer_(loop.create_timer([this] { detect_tick(); })),
      countdown_timer_(loop.create_timer([this] { countdown_tick(); })) {}

void ResumeReopen::watch(bool port_open) {
  if (port_open == detect_timer_->active()) return;
  if (!port_open) {
    detect_timer_->stop();
    return;
  }
  previous_ = read_clocks();
  detect_timer_->start(kSecondMs);
}

ResumeReopen::Clocks ResumeReopen::read_clocks() const {
  const double monotonic = loop_.monotonic_seconds();
  return {loop_.time_of_day(), monotonic, loop_.boot_seconds() - monotonic};
}

void ResumeReopen::detect_tick() {
  const Clocks now = read_clocks();
  const bool slept = now.asleep - previous_.asleep >= kJumpSeconds;
  const bool blocked = now.time_of_day - previous_.time_of_day >= kJumpSeconds &&
                       now.monotonic - previous_.monotonic >= kJumpSeconds;
  if (slept || blocked) countdown_timer_->start(kSecondMs);
  previous_ = now;
}

void ResumeReopen::countdown_tick() {
  if (++countdown_ticks_ < kTicksBeforeReopen) return;
  countdown_timer_->stop();
  countdown_ticks_ = 0;
  reopen_();
}

}  // namespace tavrin
