#include "platform/x11/x11_pointer.h"

#include <X11/extensions/XTest.h>

namespace tavrin {

PixelPoint X11Pointer::pointer() {
  Window root = None, child = None;
  int x = 0, y = 0, window_x = 0, window_y = 0;
  unsigned mask = 0;
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &window_x, &window_y,
                &mask);
  return {x, y};
}

void X11Pointer::move_pointer(PixelPoint to) {
  XTestFakeMotionEvent(display_, -1, to.x, to.y, CurrentTime);
  XSync(display_, False);
}

void X11Pointer::press_button(MouseButton button, bool down) {
  const unsigned number = button == MouseButton::Left ? 1 : button == MouseButton::Middle ? 2 : 3;
  XTestFakeButtonEvent(display_, number, down ? True : False, CurrentTime);
  XSync(display_, False);
}

}  // namespace tavrin
