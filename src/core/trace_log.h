#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/registration.h"

namespace tavrin {

// SW_DEBUG_DISPLAY: item 0 "DEC", item 1 "HEX".
enum class TraceDisplay { Dec, Hex };

class TraceListener {
 public:
  virtual ~TraceListener() = default;
  virtual void trace_line_added(const std::string& line) = 0;
};

// The trace log: one line for every line received, command executed and
// output made; the newest 100 lines are kept. Lines are stored as written and
// rendered only when someone looks: a listener is told at once, the stored
// lines are rendered when asked for, so a log nobody reads costs a copy of a
// bounded part of each text and nothing more.
class TraceLog {
 public:
  static constexpr size_t kMaxLines = 100;
  // A trace line shows at most this many characters of its text, followed by
  // an ellipsis and the text's full length; its codes cover the shown part.
  static constexpr size_t kMaxTextShown = 4096;

  TraceLog() = default;
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  // Label and text, then the text's codes in the selected display.
  static std::string render(std::string_view label, std::string_view text, TraceDisplay display);

  void write(std::string_view text, std::string_view label) {
    if (keeps_lines_ || !listeners_.empty()) record(text, label);
  }
  void clear();
  // For a run that shows no window: the log keeps no lines, so a line costs
  // nothing unless a listener is told of it.
  void keep_no_lines() {
    keeps_lines_ = false;
    clear();
  }

  TraceDisplay display() const { return display_; }
  void set_display(TraceDisplay display) { display_ = display; }
  // The kept lines, oldest first, rendered in the display each was written in.
  std::vector<std::string> lines() const;
  size_t size() const { return count_; }

  // The listener is told every new line until the handle is gone.
  Registration add_listener(TraceListener& listener);

 private:
  struct Entry {
    std::string label;
    std::string shown;  // the first kMaxTextShown characters of the text
    size_t length = 0;  // the text's full length
    TraceDisplay display = TraceDisplay::Dec;
  };
  static void render(const Entry& entry, std::string& line);
  void record(std::string_view text, std::string_view label);

  TraceDisplay display_ = TraceDisplay::Dec;
  bool keeps_lines_ = true;
  std::vector<Entry> entries_;  // a ring of kMaxLines entries whose buffers are reused
  size_t oldest_ = 0;
  size_t count_ = 0;
  std::vector<TraceListener*> listeners_;
  std::string told_;  // the line being told to the listeners
  int notifying_ = 0;
  RegistryLifetime lifetime_;
};

}  // namespace tavrin
