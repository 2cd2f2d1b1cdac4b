#pragma once

#include <functional>
#include <string>

#include "base/change_signal.h"
#include "platform/front_window_watch.h"

namespace tavrin {

// The last window of another program that was in front.
struct FrontWindowRecord {
  long handle = 0;    // 0 before the first
  std::string title;  // as the title reader gives it
  int left = 0;       // twips (pixels × 15); 0 before the first
  int top = 0;
};

// Keeps the front-window record: which window of another program is in
// front, its title and its position. Each change the desktop tells runs one
// tracker step; "{APP[" runs one directly. Nothing is recorded while the
// configuration is open, while the tracker is paused, or for Tavrin's own
// windows.
class FrontWindowTracker {
 public:
  static constexpr int kTwipsPerPixel = 15;

  // `configuration_open` tells whether the configuration is open now.
  FrontWindowTracker(FrontWindowWatch& watch, std::function<bool()> configuration_open);
  ~FrontWindowTracker();
  FrontWindowTracker(const FrontWindowTracker&) = delete;
  FrontWindowTracker& operator=(const FrontWindowTracker&) = delete;

  // The tracker step (TIM_LST_WIN).
  void step();
  const FrontWindowRecord& record() const { return record_; }
  // Records a window handle the finder saw in front, by its own rules.
  void record_handle(long handle) { record_.handle = handle; }

  // On-screen buttons pause tracking while they send; resuming runs a step.
  void pause() { paused_ = true; }
  void resume();

  // Told when the title or the position changed: BUTTONS_REFRESH.
  [[nodiscard]] ChangeSignal::Connection on_buttons_refresh(std::function<void()> refresh) {
    return buttons_refresh_.connect(std::move(refresh));
  }

 private:
  FrontWindowWatch& watch_;
  std::function<bool()> configuration_open_;
  FrontWindowRecord record_;
  ChangeSignal buttons_refresh_;
  bool paused_ = false;
};

}  // namespace tavrin
