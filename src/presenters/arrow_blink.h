#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/change_signal.h"
#include "platform/event_loop.h"

namespace tavrin {

// The blinking of the error arrows (TIM_WARNING, 500 ms): an arrow whose tag
// is "1" is shown and hidden in turn. The timer runs only while an arrow is
// in error and the arrows are on screen, so an idle program, or one whose
// window waits in the tray while its TCP server has no client, has no blink
// tick.
class ArrowBlink {
 public:
  static constexpr int kIntervalMs = 500;

  explicit ArrowBlink(EventLoop& loop);

  // An arrow in error while `in_error` says so; `changed` is raised by its owner
  // whenever that may have changed. Returns the arrow's index.
  int add_arrow(ChangeSignal& changed, std::function<bool()> in_error);

  bool visible(int arrow) const;
  // Whether the window holding the arrows is on screen (it is until told).
  void set_on_screen(bool on_screen);
  // Raised on every blink and when an arrow enters or leaves its error.
  ChangeSignal changed;

 private:
  void update();
  void tick();

  struct Arrow {
    std::function<bool()> in_error;
    ChangeSignal::Connection connection;
  };

  std::vector<Arrow> arrows_;
  bool flag_ = false;
  bool on_screen_ = true;
  std::unique_ptr<Timer> blink_timer_;
};

}  // namespace tavrin
