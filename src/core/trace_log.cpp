#include "core/trace_log.h"

#include <algorithm>
#include <cstdio>

namespace tavrin {

std::string TraceLog::render(const std::string& label, const std::string& text,
                             TraceDisplay display) {
  std::string line = label + text;
  std::replace(line.begin(), line.end(), '\0', '?');
  line += display == TraceDisplay::Dec ? " = DEC:" : " = HEX:";
  char group[8];
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    std::snprintf(group, sizeof group, display == TraceDisplay::Dec ? "[%u]" : "[%02X]", code);
    line += group;
  }
  return line;
}

void TraceLog::write(const std::string& text, const std::string& label) {
  const std::string line = render(label, text, display_);
  if (lines_.size() >= kMaxLines) lines_.pop_front();
  lines_.push_back(line);
  for (TraceListener* listener : listeners_) listener->trace_line_added(line);
}

void TraceLog::clear() { lines_.clear(); }

void TraceLog::add_listener(TraceListener* listener) { listeners_.push_back(listener); }

void TraceLog::remove_listener(TraceListener* listener) {
  std::erase(listeners_, listener);
}

}  // namespace tavrin
