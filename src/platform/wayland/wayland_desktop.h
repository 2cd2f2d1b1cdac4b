#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/desktop.h"
#include "platform/desktop_connection.h"

namespace tavrin {

// The keyboard of a Wayland session, through the compositor's virtual-keyboard
// protocol: one virtual keyboard for the run, on a keymap of its own (see
// VirtualKeymap), so native Wayland windows and XWayland windows alike receive
// the keys. Modifiers are sent with each key that needs them. Keys are paced:
// a compositor disconnects a client that falls a few hundred events behind.
// On a wlroots compositor the top-level windows are known by title and can be
// activated; their positions are not told. Elsewhere the foreground title is
// unknown and no window can be activated.
class WaylandDesktop : public Desktop, public DesktopConnection {
 public:
  struct Options {
    // The compositor's socket; empty: $WAYLAND_DISPLAY.
    std::string socket;
    std::string layout = "us";
    // The time between two keys; zero sends them as fast as the socket takes them.
    std::chrono::microseconds key_interval{1000};
    // The time a client needs to read a new keymap before keys that use it.
    std::chrono::milliseconds keymap_settle{50};
  };
  // Null when no compositor answers on $WAYLAND_DISPLAY or it offers no
  // virtual keyboard; `why_not` then says which.
  static std::unique_ptr<WaylandDesktop> open(const Options& options, std::string& why_not);
  ~WaylandDesktop() override;

  void send_key(const KeyEvent& event) override;
  bool lock_on(LockKey key) override;
  std::string foreground_title() override;
  void sync() override;
  void begin_line(const LinePlan& plan) override;
  bool activate_by_title(const std::string& title) override;

  // The compositor sends events (window titles) also while nothing is typed,
  // and drops a client that leaves them unread.
  int descriptor() const override;
  bool dispatch() override;
  bool queued() override;

 private:
  struct Connection;
  explicit WaylandDesktop(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
};

}  // namespace tavrin
