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
  // By index: a listener may add or remove listeners while it is told.
  ++notifying_;
  for (size_t i = 0; i < listeners_.size(); ++i) {
    if (listeners_[i] != nullptr) listeners_[i]->trace_line_added(line);
  }
  if (--notifying_ == 0) std::erase(listeners_, nullptr);
}

void TraceLog::clear() { lines_.clear(); }

Registration TraceLog::add_listener(TraceListener& listener) {
  listeners_.push_back(&listener);
  return Registration(lifetime_.token(), [this, &listener] {
    const auto it = std::find(listeners_.begin(), listeners_.end(), &listener);
    if (it == listeners_.end()) return;
    if (notifying_ > 0) {
      *it = nullptr;  // erased once the line has reached every listener
    } else {
      listeners_.erase(it);
    }
  });
}

}  // namespace tavrin
