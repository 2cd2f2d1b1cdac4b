#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/application.h"
#include "base/drive_paths.h"
#include "core/line_core.h"
#include "core/line_processor.h"
#include "desktop/keyboard_settings.h"
#include "platform/desktop.h"
#include "platform/message_box.h"
#include "platform/portal/portal_desktop.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/socket_instance_mark.h"
#include "platform/qt/qt_connection_watch.h"
#include "platform/qt/qt_event_loop.h"

namespace tavrin {

class DesktopWiring;
class FileWiring;
class KeyboardWiring;
class NetworkWiring;
class SerialWiring;
class UnreachableKeyboard;
class UsbWiring;

// The parts every way to run shares, and the subsystems installed into them. Each subsystem's
// wiring takes the program and connects itself; destroying it disconnects it again.
struct Program {
  explicit Program(MessageBox& messages);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The channels take their settings from the configuration that start-up loads next, so they
  // are installed before it.
  void install_channels();
  // Typed output goes to the session's keyboard (the Wayland compositor's virtual keyboard, else
  // the X display); the desktop (front window, keyboard capture, mouse, the desktop commands) is
  // installed with it, once the password field exists. Without one, lines for the keyboard are
  // traced as not typed.
  void install_keyboard();
  // Traces an error of an X display connection under "X11:". It is called inside Xlib's error
  // handler, which must not use that display: the trace and its listeners never do.
  void trace_x_error(const std::string& error);
  // The portal's keyboard stopped taking keys: later lines are traced as not typed.
  void keyboard_ended(const std::string& reason);

  PortalDesktop::Options portal_keyboard_options();
  std::string restore_token_path() const;
  void save_restore_token(const std::string& token);

  QtEventLoop loop;
  LineCore core{loop};
  KeyboardSettings keyboard;
  PosixFileSystem files;
  DrivePaths drive;
  Application app;
  LineProcessor processor{core};
  SocketInstanceMark mark;
  Registrations commands;  // the core's and the file commands

  std::unique_ptr<SerialWiring> serial;
  std::unique_ptr<NetworkWiring> network;
  std::unique_ptr<FileWiring> file;
  std::unique_ptr<UsbWiring> usb;
  std::unique_ptr<Desktop> desktop;
  // The typing desktop's connection (the compositor's or the X display's), read in the loop.
  std::unique_ptr<QtConnectionWatch> typing_events;
  // What typing cannot reach, or why nothing can be typed; empty when it reaches every window.
  std::string keyboard_shortfall;
  // The backend as the keyboard panel shows it.
  std::string keyboard_backend;
  // False in a Wayland session typed into by its compositor or portal: native windows tell no
  // positions there.
  bool window_positions_known = true;
  // Told when the backend is chosen and when it stops typing (keyboard_shortfall then says why).
  std::function<void()> keyboard_changed;
  std::unique_ptr<KeyboardWiring> typing;
  std::unique_ptr<UnreachableKeyboard> unreachable_keyboard;  // when no display opens
  std::unique_ptr<DesktopWiring> desktop_events;
};

}  // namespace tavrin
