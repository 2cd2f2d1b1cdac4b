#pragma once

namespace tavrin {

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

enum class MouseButton { Left, Middle, Right };

// The mouse pointer of the desktop, in pixels from the screen's top-left corner.
class Mouse {
 public:
  virtual ~Mouse() = default;
  virtual PixelPoint pointer() = 0;
  virtual void move_pointer(PixelPoint to) = 0;
  virtual void press_button(MouseButton button, bool down) = 0;
};

}  // namespace tavrin
