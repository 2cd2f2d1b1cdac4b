#include "channels/serial/resume_reopen.h"

namespace tavrin {

namespace {

constexpr int kSecondMs = 1000;

}  // namespace

ResumeReopen::ResumeReopen(EventLoop& loop, std::function<void()> reopen)
    : loop_(loop),
      reopen_(std::move(reopen)),
      detect_timer_(loop.create_timer([this] { detect_tick(); })),
      countdown_timer_(loop.create_timer([this] { countdown_tick(); })),
      previous_(loop.time_of_day()) {
  detect_timer_->start(kSecondMs);
}

void ResumeReopen::detect_tick() {
  const double now = loop_.time_of_day();
  if (now - previous_ >= kJumpSeconds) countdown_timer_->start(kSecondMs);
  previous_ = now;
}

void ResumeReopen::countdown_tick() {
  if (++countdown_ticks_ < kTicksBeforeReopen) return;
  countdown_timer_->stop();
  countdown_ticks_ = 0;
  reopen_();
}

}  // namespace tavrin
