#pragma once

#include "core/command_table.h"
#include "core/line_settings.h"
#include "core/output_dispatcher.h"
#include "core/output_ports.h"
#include "core/process_state.h"
#include "core/trace_log.h"

namespace tavrin {

class EventLoop;
class Clipboard;
class InputBox;
class WindowActivation;

// Desktop services the commands use; a missing one makes its step do nothing
// (an input box then answers its default).
struct DesktopServices {
  Clipboard* clipboard = nullptr;
  InputBox* input_box = nullptr;
  WindowActivation* windows = nullptr;
};

// The context the line processor and every command handler share: settings,
// process-wide state, the trace log, the outputs and the command table. One
// instance, owned by the application and passed by reference.
struct LineCore {
  explicit LineCore(EventLoop& event_loop) : loop(event_loop) {}
  LineCore(const LineCore&) = delete;
  LineCore& operator=(const LineCore&) = delete;

  EventLoop& loop;
  TraceLog trace;
  ProcessState state;
  LineSettings settings;
  OutputSwitches switches;
  OutputPorts ports;
  DesktopServices desktop;
  CommandTable commands;
  OutputDispatcher dispatcher{trace, switches, ports};
};

}  // namespace tavrin
