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
  LineText text;  // the current text
  int answer_counter = 1;
  bool application_activated = false;  // set by "{APP["
  // Settings a command changes for later lines take effect when this line is done, in order.
  std::vector<std::function<void()>> when_done;
  std::optional<LineText> last_command_override;  // set by "{TX_LSTCMD["

  // Starts the run of a new line, reusing the buffers of the last one.
  // `line` stays as received until the final text is sent.
  void start(Source from, const std::string& line, bool outside) {
    source = from;
    received_line_ = &line;
    received_outside_ = outside;
    received_made_ = false;
    text.assign(line, outside);
    answer_counter = 1;
    application_activated = false;
    when_done.clear();
    last_command_override.reset();
  }

  // The line as received, made when first asked for: most lines never ask.
  const LineText& received() {
    if (!received_made_) {
      received_.assign(*received_line_, received_outside_);
      received_made_ = true;
    }
    return received_;
  }

 private:
  const std::string* received_line_ = nullptr;
  bool received_outside_ = false;
  bool received_made_ = false;
  LineText received_;
};

}  // namespace tavrin
