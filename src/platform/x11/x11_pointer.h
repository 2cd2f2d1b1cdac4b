#pragma once

#include <X11/Xlib.h>

#include "platform/mouse.h"

namespace tavrin {

// The pointer of an X display: read from the server, driven through XTest.
class X11Pointer : public Mouse {
 public:
  explicit X11Pointer(Display* display) : display_(display) {}

  PixelPoint pointer() override;
  void move_pointer(PixelPoint to) override;
  void press_button(MouseButton button, bool down) override;

 private:
  Display* display_;
};

}  // namespace tavrin
