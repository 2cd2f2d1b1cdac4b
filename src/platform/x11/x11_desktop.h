#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/desktop.h"
#include "platform/desktop_connection.h"

namespace tavrin {

// The desktop of an X display: key events through XTest, lock states through
// XKB, windows through EWMH (or the plain window tree without a window manager).
class X11Desktop : public Desktop, public DesktopConnection {
 public:
  // Null when the display cannot be opened; an empty name means $DISPLAY. Errors the server
  // sends go to `x_error` as text naming the request that caused them.
  static std::unique_ptr<X11Desktop> open(const std::string& display_name = "",
                                          std::function<void(const std::string&)> x_error = {});
  ~X11Desktop() override;

  void send_key(const KeyEvent& event) override;
  bool lock_on(LockKey key) override;
  std::string foreground_title() override;
  void sync() override;
  void flush() override;
  void begin_line(const LinePlan& plan) override;
  bool begin_line_unless_titled(const LinePlan& plan, const std::string& guarded_title) override;
  void end_line() override;
  bool activate_by_title(const std::string& title) override;
  bool activate_by_handle(long handle) override;

  // The front window's and the keyboard's changes, read as they come, spare
  // a line its round trip before the first key and never pile up between
  // lines. Once the server has closed the connection dispatch() reads
  // nothing more (Xlib would end the program at a read).
  int descriptor() const override;
  bool dispatch() override;
  bool queued() override;

 private:
  struct Connection;
  explicit X11Desktop(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
};

}  // namespace tavrin
