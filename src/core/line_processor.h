#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/task.h"
#include "core/line_core.h"
#include "core/search_table.h"
#include "core/source_tag.h"

namespace tavrin {

// The line processor every channel feeds. Lines are processed one at a time,
// in the order they arrive, each to its end before the next starts: a line
// that arrives while another one runs or waits (PAUSE, typing delays, APP's
// wait, an input box) joins one queue. Waits are sleeps on the event loop,
// never a nested loop, so nothing re-enters the processor; what may run
// while a line waits is listed in docs/design/waiting-lines.md.
class LineProcessor {
 public:
  // Called with the final text as handed to the outputs (empty when the line
  // produced no output) once the line is done.
  using LineDone = std::function<void(const std::string& final_text)>;

  explicit LineProcessor(LineCore& core) : core_(core) {}
  LineProcessor(const LineProcessor&) = delete;
  LineProcessor& operator=(const LineProcessor&) = delete;
  // A line that still waits is dropped with its wake-up.
  ~LineProcessor() = default;

  // When the line is done before this returns, `line` holds its final text;
  // it is unchanged when the line was queued or waits. For a caller that reads
  // the final text at once (the tests and the benchmark do); the program's
  // sources hand their lines over with receive().
  void process_line(std::string& line, Source source);
  // Takes the line's buffer and may leave `line` holding the buffer of an
  // earlier line, to be reused for the next one.
  void receive(std::string&& line, Source source, LineDone done = {});
  // Lines that arrived together (one read of a stream): all of them join the
  // queue before the first is processed, so a line that arrives while one of
  // them is being processed comes after the rest of them.
  void receive_lines(std::vector<std::string> lines, Source source);

  // True when no line runs, waits or is queued.
  bool idle() const { return !running_; }
  // Calls `then` once no line runs, waits or is queued (at once when idle).
  void when_idle(std::function<void()> then);

 private:
  struct Waiting {
    std::string line;
    Source source;
    LineDone done;
  };

  // Runs current_ and the queue: each line that cannot wait at once, the
  // first one that may wait and everything after it in run_waiting().
  void start_running();
  // Makes the first queued line current_; false when the queue is empty.
  bool take_next();
  // Processes current_ and the queued lines that cannot wait until the queue
  // is empty (false) or a line that may wait has begun (true; it is current_).
  bool run_lines_at_once();
  Task run_waiting();
  // Tells the caller the line is done, and the idle listeners once the queue is empty.
  void line_done(bool finished);

  // A line's steps up to the command scan, which never wait.
  void begin_line(const std::string& line, Source source);
  // False when the begun line is sure to end without waiting: no command to
  // scan, no target window to wait for, no keyboard that types.
  bool line_may_wait() const;
  // The rest of a begun line; `line` becomes its final text.
  Task finish_line(std::string& line);
  void finish_line_at_once(std::string& line);
  // The steps after the command scan and the last command up to the target window.
  void settle_text();
  // Hands the final text to the outputs that never wait; true when the keyboard still types it.
  bool send(std::string& line);

  void prepare(LineRun& run);
  void compile_settings();
  // Writes the "RX" trace line; remembers the label and origin of the tag.
  void trace_received(const std::string& line, Source source);
  // True when a prefix or a suffix was added.
  bool add_prefix_and_suffix(LineText& text);
  bool waits_for_target_window(const LineRun& run) const;
  Task activate_target_window();
  void apply_pending_settings(const LineRun& run);

  LineCore& core_;
  std::deque<Waiting> waiting_;
  Waiting current_;  // the line being processed
  std::vector<std::function<void()>> idle_listeners_;

  // The search table and the removal list, compiled when they change.
  SearchTable search_table_;
  uint64_t search_table_revision_ = 0;
  std::array<bool, 256> removed_{};
  bool removes_any_ = false;
  uint64_t removal_revision_ = 0;

  // Reused from line to line (lines are never processed inside one another).
  LineRun run_;
  LineText last_command_candidate_;  // the text before a command scan
  std::optional<Source> received_source_;
  std::string received_label_;
  bool received_outside_ = false;
  // The text prepare() left holds no "{", "_" or code 253, so it holds no
  // command, escape, placeholder word or brace escape, and the steps that look
  // for one pass it over.
  bool plain_text_ = false;

  // Last, so that a line still waiting is dropped before what it uses.
  bool running_ = false;
  Task runner_;
};

}  // namespace tavrin
