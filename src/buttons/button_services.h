#pragma once

#include <functional>
#include <string>

#include "desktop/front_window_tracker.h"
#include "platform/event_loop.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

namespace tavrin {

// What the buttons need from the rest of the program. A missing function
// makes its step do nothing.
struct ButtonServices {
  EventLoop* loop = nullptr;
  FileSystem* files = nullptr;
  MessageBox* messages = nullptr;
  std::function<std::string()> configuration_directory;
  std::function<bool()> configuration_open;
  // The front-window record; null before the desktop is connected.
  std::function<const FrontWindowRecord*()> front_window;
  std::function<void()> pause_tracker;
  std::function<void()> resume_tracker;
  // Brings the recorded front window back to the front.
  std::function<void(const FrontWindowRecord&)> bring_back;
  // The line processor's process_line with the source "BUT".
  std::function<void(const std::string&)> send;
  std::function<bool()> save_gate_open;
  std::function<void()> snapshot;  // UPD_RELOAD
  std::function<void()> run;       // empties the password field, hides the main window
  std::function<bool()> movable;   // SW_BUTTONS_MOVE
  std::function<void(const std::string&)> trace;
};

}  // namespace tavrin
