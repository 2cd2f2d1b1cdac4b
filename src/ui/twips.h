#pragma once

#include <QRect>

namespace tavrin {

// Screen positions and sizes are kept in twips, 15 to a pixel, so that skins
// can move and size every control with the numbers they store.
constexpr int pixels(int twips) { return twips / 15; }

inline QRect twips_rect(int left, int top, int width, int height) {
  return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

}  // namespace tavrin
