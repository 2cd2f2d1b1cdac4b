/*
 * One shared timer blinks every arrow in error. update() runs on each arrow's change signal and on
 * set_on_screen, and starts the timer only while some arrow is in error on screen. tick() flips
 * flag_, which visible() combines with the arrow's own predicate, and both raise changed.
 */
#include "presenters/arrow_blink.h"

#include <algorithm>

namespace tavrin {

ArrowBlink::ArrowBlink(EventLoop& loop) : blink_timer_(loop.create_timer([this] { tick(); })) {}

int ArrowBlink::add_arrow(ChangeSignal& changed_state, std::function<bool()> in_error) {
  arrows_.push_back({std::move(in_error), changed_state.connect([this] { update(); })});
  update();
  return static_cast<int>(arrows_.size()) - 1;
}

bool ArrowBlink::visible(int arrow) const {
  return flag_ && arrows_.at(static_cast<size_t>(arrow)).in_error();
}

void ArrowBlink::set_on_screen(bool on_screen) {
  on_screen_ = on_screen;
  update();
}

void ArrowBlink::update() {
  const bool blinking =
      on_screen_ && std::any_of(arrows_.begin(), arrows_.end(),
                                [](const Arrow& arrow) { return arrow.in_error(); });
  // Checking active() keeps a running blink's phase when update runs again.
  if (blinking && !blink_timer_->active()) {
    // An arrow that enters its error, or comes on screen in error, shows at once.
    flag_ = true;
    blink_timer_->start(kIntervalMs);
  } else if (!blinking && blink_timer_->active()) {
    blink_timer_->stop();
    flag_ = false;
  }
  changed.notify();
}

void ArrowBlink::tick() {
  flag_ = !flag_;
  changed.notify();
}

}  // namespace tavrin
