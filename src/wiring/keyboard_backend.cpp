#include "wiring/keyboard_backend.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/wayland/wayland_desktop.h"
#include "platform/x11/x11_desktop.h"
#include "wiring/unreachable_keyboard.h"

namespace tavrin {
namespace {

bool is_set(const char* variable) { return variable != nullptr && *variable != '\0'; }

WaylandDesktop::Options wayland_options(const SessionVariables& session) {
  WaylandDesktop::Options options;
  if (is_set(session.layout)) {
    // The first layout of a list; the virtual keyboard has one group.
    const std::string layouts = session.layout;
    options.layout = layouts.substr(0, layouts.find(','));
  }
  if (is_set(session.key_interval)) {
    long microseconds = 0;
    const char* end = session.key_interval + std::strlen(session.key_interval);
    const auto [rest, error] = std::from_chars(session.key_interval, end, microseconds);
    if (error == std::errc{} && rest == end && microseconds >= 0) {
      options.key_interval = std::chrono::microseconds(microseconds);
    }
  }
  return options;
}

}  // namespace

SessionVariables session_variables() {
  return {std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"), std::getenv("XKB_DEFAULT_LAYOUT"),
          std::getenv("TAVRIN_KEY_INTERVAL_US")};
}

KeyboardBackend choose_keyboard_backend(const SessionVariables& session,
                                        std::function<void(const std::string&)> x_error,
                                        PortalDesktop::Options portal) {
  KeyboardBackend backend;
  std::string no_wayland;
  std::string no_portal;
  if (is_set(session.wayland_display)) {
    const WaylandDesktop::Options options = wayland_options(session);
    auto wayland = WaylandDesktop::open(options, no_wayland);
    if (wayland) {
      backend.wayland = wayland.get();
      backend.connection = wayland.get();
      backend.desktop = std::move(wayland);
      backend.name = "Wayland virtual keyboard";
      backend.chosen = std::string("typing through the Wayland compositor's virtual keyboard on ") +
                       session.wayland_display;
      return backend;
    }
    portal.layout = options.layout;
    if (auto portal_desktop = PortalDesktop::open(std::move(portal), no_portal)) {
      backend.portal = portal_desktop.get();
      backend.desktop = std::move(portal_desktop);
      backend.name = "RemoteDesktop portal";
      backend.chosen = "typing through the desktop's RemoteDesktop portal by key symbol (" +
                       no_wayland + "); characters the layout " + options.layout +
                       " lacks go into the focused field; window titles are unknown";
      return backend;
    }
  }
  auto x11 = X11Desktop::open("", std::move(x_error));
  backend.connection = x11.get();
  backend.desktop = std::move(x11);
  if (!backend.desktop) {
    backend.name = "none";
    backend.shortfall = unreachable_display_reason(session.display);
    if (!no_wayland.empty()) {
      backend.shortfall = "no Wayland virtual keyboard (" + no_wayland + "), " + no_portal +
                          " and " + backend.shortfall;
    }
    return backend;
  }
  backend.name = "X11";
  backend.chosen = std::string("typing through the X display ") + session.display;
  if (!no_wayland.empty()) {
    backend.chosen += " (XWayland)";
    backend.name += " (XWayland)";
    backend.shortfall = "native Wayland windows receive nothing: " + no_wayland + "; " + no_portal;
  }
  return backend;
}

std::string shown_keyboard_backend(const KeyboardBackend& backend) {
  return backend.shortfall.empty() ? backend.name : backend.name + ": " + backend.shortfall;
}

}  // namespace tavrin
