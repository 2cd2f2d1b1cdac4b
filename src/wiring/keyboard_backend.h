#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/desktop.h"
#include "platform/desktop_connection.h"
#include "platform/portal/portal_desktop.h"

namespace tavrin {

class WaylandDesktop;

// The session's variables that decide how keys reach other applications.
struct SessionVariables {
  const char* wayland_display = nullptr;  // WAYLAND_DISPLAY
  const char* display = nullptr;          // DISPLAY
  const char* layout = nullptr;           // XKB_DEFAULT_LAYOUT: the virtual keyboard's layout
  const char* key_interval = nullptr;     // TAVRIN_KEY_INTERVAL_US: the pace of its keys
};
SessionVariables session_variables();

// How lines are typed in this session. In a Wayland session the compositor's
// virtual keyboard reaches native and XWayland windows alike; without it, the
// desktop's RemoteDesktop portal does (GNOME, KDE); without either, X11
// through XWayland reaches XWayland windows only; outside one, X11.
struct KeyboardBackend {
  std::unique_ptr<Desktop> desktop;   // null when nothing can be typed
  WaylandDesktop* wayland = nullptr;  // the desktop when it is the Wayland one
  // The desktop's connection, whose events the event loop reads (Wayland's, X11's).
  DesktopConnection* connection = nullptr;
  PortalDesktop* portal = nullptr;  // the desktop when it is the portal's
  std::string name;    // "X11", "Wayland virtual keyboard", "RemoteDesktop portal" or "none"
  std::string chosen;  // what types, for the trace at start
  // What it cannot reach, or why nothing can be typed; empty when it reaches every window.
  std::string shortfall;
};
// X errors of the X11 desktop's connection go to `x_error`; `portal` is what the portal's
// keyboard needs besides the layout, which the session names.
KeyboardBackend choose_keyboard_backend(const SessionVariables& session,
                                        std::function<void(const std::string&)> x_error,
                                        PortalDesktop::Options portal);
// The backend as the keyboard panel shows it: its name, and what it cannot reach.
std::string shown_keyboard_backend(const KeyboardBackend& backend);

}  // namespace tavrin
