#include "desktop/mouse_action.h"

#include <cmath>
#include <optional>

#include "core/text_util.h"

namespace tavrin {

namespace {

constexpr double kButtonPause = 0.1;

int twips_to_pixels(double twips) {
  return static_cast<int>(std::lround(twips / FrontWindowTracker::kTwipsPerPixel));
}

struct Click {
  MouseButton button;
  int presses;
};

std::optional<Click> click_of(const std::string& action) {
  static const struct {
    const char* name;
    Click click;
  } kClicks[] = {
      {"LEFT_CLICK", {MouseButton::Left, 1}},     {"LEFT_DBL_CLICK", {MouseButton::Left, 2}},
      {"MIDDLE_CLICK", {MouseButton::Middle, 1}}, {"MIDDLE_DBL_CLICK", {MouseButton::Middle, 2}},
      {"RIGHT_CLICK", {MouseButton::Right, 1}},   {"RIGHT_DBL_CLICK", {MouseButton::Right, 2}},
  };
  for (const auto& entry : kClicks) {
    if (action == entry.name) return entry.click;
  }
  return std::nullopt;
}

}  // namespace

MouseReference reference_of(const MouseAction& action) {
  const std::string reference = to_upper(action.reference);
  if (reference.find("SCREEN") != std::string::npos) return MouseReference::Screen;
  if (reference.find("CURRENT") != std::string::npos) return MouseReference::Pointer;
  return MouseReference::FrontWindow;
}

PixelPoint mouse_action_target(const MouseAction& action, PixelPoint pointer,
                               const FrontWindowRecord& front) {
  double x = action.x;
  double y = action.y;
  switch (reference_of(action)) {
    case MouseReference::Screen:
      break;
    case MouseReference::Pointer:
      x += pointer.x * FrontWindowTracker::kTwipsPerPixel;
      y += pointer.y * FrontWindowTracker::kTwipsPerPixel;
      break;
    case MouseReference::FrontWindow:
      x += front.left;
      y += front.top;
      break;
  }
  return {twips_to_pixels(x), twips_to_pixels(y)};
}

Task run_mouse_action(const MouseAction& action, Mouse* mouse, const FrontWindowRecord& front,
                      EventLoop& loop) {
  if (mouse) mouse->move_pointer(mouse_action_target(action, mouse->pointer(), front));
  co_await loop.sleep(kButtonPause);
  const std::optional<Click> click = click_of(action.action);
  if (!click || !mouse) co_return;
  for (int press = 0; press < click->presses; ++press) {
    if (press > 0) co_await loop.sleep(kButtonPause);
    mouse->press_button(click->button, true);
    co_await loop.sleep(kButtonPause);
    mouse->press_button(click->button, false);
  }
}

}  // namespace tavrin
