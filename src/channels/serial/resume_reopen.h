#pragma once

#include <functional>
#include <memory>

#include "platform/event_loop.h"

namespace tavrin {

// After the computer resumed from standby (the clock moved forward 5 s or
// more between two 1-second ticks of TIM_DETECT), the serial settings are
// applied again on the sixth tick of TIM_INIT_SERIAL, once the devices are back.
class ResumeReopen {
 public:
  static constexpr double kJumpSeconds = 5;
  static constexpr int kTicksBeforeReopen = 6;

  ResumeReopen(EventLoop& loop, std::function<void()> reopen);

 private:
  void detect_tick();
  void countdown_tick();

  EventLoop& loop_;
  std::function<void()> reopen_;
  std::unique_ptr<Timer> detect_timer_;     // TIM_DETECT
  std::unique_ptr<Timer> countdown_timer_;  // TIM_INIT_SERIAL
  double previous_ = 0;
  int countdown_ticks_ = 0;
};

}  // namespace tavrin
