#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "x_session.h"

namespace tavrin::testing {

// A headless Wayland session (sway) with XWayland, for X clients and Tavrin
// to meet on a display a Wayland compositor runs. sway refuses to run as
// root: a root test runs it as nobody and lets root's X clients in.
class SwaySession {
 public:
  SwaySession();
  ~SwaySession();
  SwaySession(const SwaySession&) = delete;
  SwaySession& operator=(const SwaySession&) = delete;

  bool started() const { return !display_.empty(); }
  // XWayland's display.
  const std::string& display() const { return display_; }
  // The compositor's socket (an absolute WAYLAND_DISPLAY) and its runtime folder.
  std::string wayland_display() const;
  const std::filesystem::path& runtime() const { return runtime_; }
  // Gives the keyboard focus to the window with this title.
  bool focus(const std::string& title) const;

 private:
  std::string as_session_user(const std::string& command) const;

  std::filesystem::path runtime_;
  std::filesystem::path socket_;
  std::unique_ptr<ChildProcess> sway_;
  std::string display_;
};

}  // namespace tavrin::testing
