#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/line_text.h"
#include "core/source_tag.h"

namespace tavrin {

// The state of one run of the line processor over one received line.
struct LineRun {
  Source source = Source::All;
  LineText received;
  LineText text;  // the current text
  int answer_counter = 1;
  bool application_activated = false;  // set by "{APP["
  // Settings a command changes for later lines take effect when this line is done, in order.
  std::vector<std::function<void()>> when_done;
  std::optional<LineText> last_command_override;  // set by "{TX_LSTCMD["

  // Starts the run of a new line, reusing the buffers of the last one.
  void start(Source from, const std::string& line, bool outside) {
    source = from;
    received.assign(line, outside);
    text = received;
    answer_counter = 1;
    application_activated = false;
    when_done.clear();
    last_command_override.reset();
  }
};

}  // namespace tavrin
