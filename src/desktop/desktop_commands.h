#pragma once

#include <functional>

#include "base/registration.h"

namespace tavrin {

struct LineCore;
class DrivePaths;
class FieldSender;
class FrontWindowTracker;
class Mouse;
class ProgramStart;

// What the desktop commands act on besides the line core's own services
// (window activation, clipboard, keyboard output, capture suppression). A
// missing service makes its step do nothing.
struct DesktopCommandServices {
  FrontWindowTracker* tracker = nullptr;
  Mouse* mouse = nullptr;
  ProgramStart* programs = nullptr;
  FieldSender* fields = nullptr;
  const DrivePaths* drive = nullptr;
  // False in a Wayland session, whose native windows tell no position.
  bool window_positions_known = true;
  // Stops the configuration reload check and starts it again at 500 ms.
  std::function<void()> restart_reload_check;
};

// "{APP[" (activate an application by its title), "{TX_KEYB[" (type keys
// whatever the keyboard output switch), "{COPY_CLIP[" (text to the
// clipboard), "{RUN_PRG[" (start a program) and "{MOUSE_ACTION[" (move and
// click the pointer), "{TX_FIELD[" and "{CLICK_BUTTON[" (write into or click
// a control of another application's window).
[[nodiscard]] Registrations register_desktop_commands(LineCore& core,
                                                      DesktopCommandServices services);

}  // namespace tavrin
