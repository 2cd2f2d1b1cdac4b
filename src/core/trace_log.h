#pragma once

#include <string>
#include <string_view>
#include <vector>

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

  // Label and text, then the text's codes in the selected display.
  static std::string render(std::string_view label, std::string_view text, TraceDisplay display);

  void write(std::string_view text, std::string_view label);
  void clear();

  TraceDisplay display() const { return display_; }
  void set_display(TraceDisplay display) { display_ = display; }
  // The kept lines, oldest first, rendered in the display each was written in.
  std::vector<std::string> lines() const;
  size_t size() const { return count_; }

  void add_listener(TraceListener* listener);
  void remove_listener(TraceListener* listener);

 private:
  struct Entry {
    std::string label;
    std::string shown;  // the first kMaxTextShown characters of the text
    size_t length = 0;  // the text's full length
    TraceDisplay display = TraceDisplay::Dec;
  };
  static std::string render(const Entry& entry);

  TraceDisplay display_ = TraceDisplay::Dec;
  std::vector<Entry> entries_;  // a ring of kMaxLines entries whose buffers are reused
  size_t oldest_ = 0;
  size_t count_ = 0;
  std::vector<TraceListener*> listeners_;
};

}  // namespace tavrin
