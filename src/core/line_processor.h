#pragma once

#include <deque>
#include <string>
#include <utility>

#include "core/line_core.h"

namespace tavrin {

// The line processor every channel feeds. A line that arrives while another
// is being processed (during a wait or an input box) is queued and processed
// when the current one is done, so the outputs of two lines never interleave.
class LineProcessor {
 public:
  explicit LineProcessor(LineCore& core) : core_(core) {}

  // On return LIGNE holds the final text as handed to the outputs (empty
  // when the line produced no output, unchanged when it was queued).
  void GEST_RX_DATA(std::string& LIGNE, const std::string& ID_FROM);

 private:
  void process(std::string& line, const std::string& source_tag);
  void prepare(LineRun& run);
  void add_prefix_and_suffix(LineText& text);
  void activate_target_window(const LineRun& run);
  void apply_pending_settings(const LineRun& run);

  LineCore& core_;
  bool busy_ = false;
  std::deque<std::pair<std::string, std::string>> waiting_;
};

}  // namespace tavrin
