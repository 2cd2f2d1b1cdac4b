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
};

}  // namespace tavrin
