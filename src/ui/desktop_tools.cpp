#include "ui/desktop_tools.h"

namespace tavrin {

DesktopTools::DesktopTools(EventLoop& loop, Mouse* mouse, const FrontWindowRecord* front)
    : mouse_logic_(loop, mouse_window_, mouse, front) {}

}  // namespace tavrin
