/*
 * Fills the keyboard port when nothing can be typed, tracing each line as not typed with its
 * reason; it also words the reason when no display opens.
 */
#include "wiring/unreachable_keyboard.h"

namespace tavrin {

UnreachableKeyboard::UnreachableKeyboard(LineCore& core, std::string reason)
    : core_(core), reason_(std::move(reason)) {
  core_.ports.keyboard = this;
}

UnreachableKeyboard::~UnreachableKeyboard() {
  // Clears the port only if it still holds this, so an output installed later keeps it.
  if (core_.ports.keyboard == this) core_.ports.keyboard = nullptr;
}

Task UnreachableKeyboard::type(const std::string&, bool) {
  core_.trace.write("not typed: " + reason_, "KB:");
  co_return;
}

std::string unreachable_display_reason(const char* display) {
  // A null DISPLAY and an empty one both count as not set.
  if (display == nullptr || *display == '\0') {
    return "no display (DISPLAY is not set; the desktop session's environment lacks it)";
  }
  return std::string("the display ") + display + " cannot be opened";
}

}  // namespace tavrin
