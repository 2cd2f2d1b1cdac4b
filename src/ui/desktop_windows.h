#pragma once

#include "app/application.h"
#include "app/arrow_blink.h"
#include "app/main_window.h"
#include "ui/channel_refs.h"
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
  void start();

  MainWindow& logic() { return logic_; }
  MainWindowWidget& window() { return widget_; }

 private:
  ArrowBlink blink_;
  // The logic and its view refer to each other; neither calls the other while
  // they are being built.
  MainWindow logic_;
  QtTrayIcon tray_;
  FilterEditor filter_editor_;
  Debugger debugger_;
  MainWindowWidget widget_;
  Registration removing_icon_;
};

}  // namespace tavrin
