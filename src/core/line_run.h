#pragma once

#include <optional>
#include <string>

#include "core/line_text.h"

namespace tavrin {

// The state of one run of the line processor over one received line.
struct LineRun {
  static constexpr const char* kNoPendingInterval = "-----";

  std::string source_tag;
  LineText received;
  LineText text;  // the current text
  int answer_counter = 1;
  bool application_activated = false;  // set by "{APP["
  std::string pending_interval = kNoPendingInterval;
  double pending_repeat_count = -1;
  std::optional<LineText> last_command_override;  // set by "{TX_LSTCMD["

  // Starts the run of a new line, reusing the buffers of the last one.
  void start(const std::string& tag, const std::string& line, bool outside) {
    source_tag = tag;
    received.assign(line, outside);
    text = received;
    answer_counter = 1;
    application_activated = false;
    pending_interval = kNoPendingInterval;
    pending_repeat_count = -1;
    last_command_override.reset();
  }
};

}  // namespace tavrin
