#pragma once

#include <string>

#include "base/task.h"
#include "core/output_ports.h"
#include "core/source_tag.h"
#include "core/trace_log.h"

namespace tavrin {

// Sends a processed line to every output that is switched on, except the
// channel it came from, in a fixed order: serial, file, TCP, plugin, keyboard.
class OutputDispatcher {
 public:
  OutputDispatcher(TraceLog& trace, const OutputSwitches& switches, const OutputPorts& ports)
      : trace_(trace), switches_(switches), ports_(ports) {}

  // The window directives may rewrite `text`; the caller sees the result.
  // Done once the keyboard output, the last one, is done typing.
  Task dispatch(std::string& text, bool wait, Source source);

 private:
  void send_to(TextOutput* output, const std::string& text, const char* label);
  Task type_on_keyboard(const std::string& text, bool wait);

  TraceLog& trace_;
  const OutputSwitches& switches_;
  const OutputPorts& ports_;
};

}  // namespace tavrin
