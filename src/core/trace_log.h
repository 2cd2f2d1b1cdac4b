#pragma once

#include <deque>
#include <string>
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
// output made; the newest 100 lines are kept.
class TraceLog {
 public:
  static constexpr size_t kMaxLines = 100;

  TraceLog() = default;
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  // Label and text, then the text's codes in the selected display.
  static std::string render(const std::string& label, const std::string& text,
                            TraceDisplay display);

  void write(const std::string& text, const std::string& label);
  void clear();

  TraceDisplay display() const { return display_; }
  void set_display(TraceDisplay display) { display_ = display; }
  const std::deque<std::string>& lines() const { return lines_; }

  // The listener is told every new line until the handle is gone.
  Registration add_listener(TraceListener& listener);

 private:
  TraceDisplay display_ = TraceDisplay::Dec;
  std::deque<std::string> lines_;
  std::vector<TraceListener*> listeners_;
  int notifying_ = 0;
  RegistryLifetime lifetime_;
};

}  // namespace tavrin
