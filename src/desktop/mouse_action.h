#pragma once

#include <string>

#include "base/task.h"
#include "desktop/front_window_tracker.h"
#include "platform/event_loop.h"
#include "platform/mouse.h"

namespace tavrin {

// The arguments of "{MOUSE_ACTION[": a point in twips, its reference
// (SCREEN, CURRENT, else the front window) and the action.
struct MouseAction {
  double x = 0;
  double y = 0;
  std::string reference;
  std::string action;  // "LEFT_CLICK", "RIGHT_DBL_CLICK"...; anything else only moves
};

// What the point is relative to: a reference holding SCREEN, else one holding
// CURRENT (the pointer), else the front window.
enum class MouseReference { Screen, Pointer, FrontWindow };
MouseReference reference_of(const MouseAction& action);

// The pixel the pointer goes to: twips ÷ 15, to the nearest whole number.
PixelPoint mouse_action_target(const MouseAction& action, PixelPoint pointer,
                               const FrontWindowRecord& front);

// Moves the pointer, waits 0.1 s, then clicks as the action says, with 0.1 s
// between each button change. Without a mouse it only waits.
Task run_mouse_action(const MouseAction& action, Mouse* mouse, const FrontWindowRecord& front,
                      EventLoop& loop);

}  // namespace tavrin
