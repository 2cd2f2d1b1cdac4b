#include "presenters/mouse_position.h"

namespace tavrin {

MousePosition::MousePosition(EventLoop& loop, MousePositionView& view, Mouse* mouse,
                             const FrontWindowRecord* front)
    : view_(view),
      mouse_(mouse),
      front_(front),
      refresh_timer_(loop.create_timer([this] { tick(); })) {}

void MousePosition::open() {
  view_.show_topmost();
  tick();
  refresh_timer_->start(kRefreshMs);
}

void MousePosition::tick() {
  if (!view_.shown()) {
    refresh_timer_->stop();
    return;
  }
  const FrontWindowRecord none;
  view_.show_positions(
      positions(mouse_ ? mouse_->pointer() : PixelPoint{}, front_ ? *front_ : none));
}

MousePositions MousePosition::positions(PixelPoint pointer, const FrontWindowRecord& front) {
  constexpr int kTwips = FrontWindowTracker::kTwipsPerPixel;
  return {pointer.x * kTwips, pointer.y * kTwips, pointer.x * kTwips - front.left,
          pointer.y * kTwips - front.top};
}

}  // namespace tavrin
