#pragma once

#include "app/application.h"
#include "presenters/arrow_blink.h"
#include "presenters/main_window.h"
#include "ui/channel_refs.h"
#include "ui/desktop_tools.h"
#include "ui/main_window_widget.h"
#include "ui/tray_icon.h"

namespace tavrin {

// The desktop program's windows put together: the main window's logic, its
// widget, the tray icon and the blinking of the error arrows. Built before
// start-up (the window is the password field's host); start() runs once the
// configuration is loaded.
class DesktopWindows {
 public:
  DesktopWindows(Application& app, LineCore& core, LineProcessor& processor, ChannelRefs channels,
                 InputBox& input, MessageBox& messages);
  ~DesktopWindows();

  PasswordFieldHost& password_host() { return logic_; }
  // The tool windows the operator words open, once the desktop is connected; a missing mouse or
  // front window (no display) leaves their numbers at 0 or relative to the screen.
  void attach_tools(EventLoop& loop, MessageBox& messages, DesktopToolServices services);
  void start();

  MainWindow& logic() { return logic_; }
  MainWindowWidget& window() { return widget_; }
  QtTrayIcon& tray() { return tray_; }

 private:
  Application& app_;
  ArrowBlink blink_;
  // The logic and its view refer to each other; neither calls the other while
  // they are being built.
  MainWindow logic_;
  QtTrayIcon tray_;
  FilterEditor filter_editor_;
  Debugger debugger_;
  MainWindowWidget widget_;
  Registration removing_icon_;
  std::unique_ptr<DesktopTools> tools_;
};

}  // namespace tavrin
