#pragma once

#include <memory>

#include "desktop/front_window_tracker.h"
#include "platform/event_loop.h"
#include "platform/mouse.h"

namespace tavrin {

// What the mouse position window F_MOUSE shows, in twips.
struct MousePositions {
  int screen_x = 0;  // AFF_POS_SCR(0)
  int screen_y = 0;  // AFF_POS_SCR(1)
  int window_x = 0;  // AFF_POS_WIN(0): relative to the recorded front window
  int window_y = 0;  // AFF_POS_WIN(1)
  bool operator==(const MousePositions&) const = default;
};

class MousePositionView {
 public:
  virtual ~MousePositionView() = default;
  // Shown on top of every other window.
  virtual void show_topmost() = 0;
  virtual bool shown() const = 0;
  virtual void show_positions(const MousePositions& positions) = 0;
};

// F_MOUSE, "Mouse Position": where the pointer is, on the screen and relative
// to the front window, so that the numbers can be written into
// "{MOUSE_ACTION[". Its timer runs only while the window is shown.
class MousePosition {
 public:
  static constexpr int kRefreshMs = 50;  // TIM_MOUSE_POS

  // Without a mouse (no display) or a front-window record the numbers stay 0
  // or relative to the screen.
  MousePosition(EventLoop& loop, MousePositionView& view, Mouse* mouse,
                const FrontWindowRecord* front);

  void open();
  void tick();

  static MousePositions positions(PixelPoint pointer, const FrontWindowRecord& front);

 private:
  MousePositionView& view_;
  Mouse* mouse_;
  const FrontWindowRecord* front_;
  std::unique_ptr<Timer> refresh_timer_;
};

}  // namespace tavrin
