#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/line_core.h"
#include "core/search_table.h"
#include "core/source_tag.h"

namespace tavrin {

// The line processor every channel feeds. A line that arrives while another
// is being processed (during a wait or an input box) is queued and processed
// when the current one is done, so the outputs of two lines never interleave.
class LineProcessor {
 public:
  explicit LineProcessor(LineCore& core) : core_(core) {}

  // On return LIGNE holds the final text as handed to the outputs (empty
  // when the line produced no output, unchanged when it was queued).
  void GEST_RX_DATA(std::string& LIGNE, Source ID_FROM);
  // Lines that arrived together (one read of a stream): all of them join the
  // queue before the first is processed, so a line that arrives while one of
  // them is being processed comes after the rest of them.
  void receive_lines(std::vector<std::string> lines, Source source);

 private:
  void process(std::string& line, Source source);
  // Processes the queue, one line after the other, unless a line is being processed.
  void process_waiting();
  void prepare(LineRun& run);
  void compile_settings();
  // Writes the "RX" trace line; remembers the label and origin of the tag.
  void trace_received(const std::string& line, Source source);
  void add_prefix_and_suffix(LineText& text);
  void activate_target_window(const LineRun& run);
  void apply_pending_settings(const LineRun& run);

  LineCore& core_;
  bool busy_ = false;
  std::deque<std::pair<std::string, Source>> waiting_;

  // The search table and the removal list, compiled when they change.
  SearchTable search_table_;
  uint64_t search_table_revision_ = 0;
  std::array<bool, 256> removed_{};
  bool removes_any_ = false;
  uint64_t removal_revision_ = 0;

  // Reused from line to line (lines are never processed inside one another).
  LineRun run_;
  LineText last_command_candidate_;
  std::optional<Source> received_source_;
  std::string received_label_;
  bool received_outside_ = false;
};

}  // namespace tavrin
