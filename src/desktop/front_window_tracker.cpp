#include "desktop/front_window_tracker.h"

namespace tavrin {

FrontWindowTracker::FrontWindowTracker(FrontWindowWatch& watch,
                                       std::function<bool()> configuration_open)
    : watch_(watch), configuration_open_(std::move(configuration_open)) {
  watch_.watch_front_window([this] {
    if (!paused_) step();
  });
}

FrontWindowTracker::~FrontWindowTracker() { watch_.watch_front_window(nullptr); }

void FrontWindowTracker::resume() {
  paused_ = false;
  step();
}

void FrontWindowTracker::step() {
  if (configuration_open_ && configuration_open_()) return;
  const FrontWindow front = watch_.front_window();
  if (front.handle == 0 || front.own) return;
  record_.handle = front.handle;
  if (front.title != record_.title) {
    record_.title = front.title;
    buttons_refresh_.notify();
  }
  // Tavrin's own dialogs carry titles that begin with "F_": their position
  // means nothing to the buttons.
  if (record_.title.starts_with("F_")) return;
  for (auto [edge, recorded] : {std::pair{front.left, &record_.left}, {front.top, &record_.top}}) {
    if (edge * kTwipsPerPixel != *recorded) {
      *recorded = edge * kTwipsPerPixel;
      buttons_refresh_.notify();
    }
  }
}

}  // namespace tavrin
