#pragma once

#include <string>
#include <string_view>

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

  // Every output but the keyboard's typing, which may wait: true when the
  // keyboard, the last output, still has to type `text` (type()). The window
  // directives may rewrite `text`; the caller sees the result.
  bool send(std::string& text, Source source);
  // Done once the keyboard is done typing.
  Task type(const std::string& text, bool wait);
  // False when a line from `source` is sure to be sent without waiting.
  bool may_wait(Source source) const { return ports_.keyboard && types_for(source); }

 private:
  void send_to(TextOutput* output, const std::string& text, std::string_view label);
  bool types_for(Source source) const { return switches_.keyboard && source != Source::Keyboard; }

  TraceLog& trace_;
  const OutputSwitches& switches_;
  const OutputPorts& ports_;
};

}  // namespace tavrin
