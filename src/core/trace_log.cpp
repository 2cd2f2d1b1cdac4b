#include "core/trace_log.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr char kEllipsis = '\x85';  // "…" in the code page
constexpr char kHexDigits[] = "0123456789ABCDEF";

void append_codes(std::string& line, std::string_view text, TraceDisplay display) {
  line += display == TraceDisplay::Dec ? " = DEC:" : " = HEX:";
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    line += '[';
    if (display == TraceDisplay::Hex) {
      line += kHexDigits[code >> 4];
      line += kHexDigits[code & 0xF];
    } else {
      if (code >= 100) line += static_cast<char>('0' + code / 100);
      if (code >= 10) line += static_cast<char>('0' + code / 10 % 10);
      line += static_cast<char>('0' + code % 10);
    }
    line += ']';
  }
}

void render_shown(std::string_view label, std::string_view shown, size_t length,
                  TraceDisplay display, std::string& line) {
  line.clear();
  line.reserve(label.size() + shown.size() * 6 + 32);
  line.append(label);
  line.append(shown);
  std::replace(line.begin(), line.end(), '\0', '?');
  if (length > shown.size()) {
    line += kEllipsis;
    line += " (" + std::to_string(length) + " bytes)";
  }
  append_codes(line, shown, display);
}

}  // namespace

std::string TraceLog::render(std::string_view label, std::string_view text, TraceDisplay display) {
  std::string line;
  render_shown(label, text.substr(0, kMaxTextShown), text.size(), display, line);
  return line;
}

void TraceLog::render(const Entry& entry, std::string& line) {
  render_shown(entry.label, entry.shown, entry.length, entry.display, line);
}

void TraceLog::record(std::string_view text, std::string_view label) {
  if (entries_.size() < kMaxLines) entries_.resize(kMaxLines);
  Entry& entry = entries_[(oldest_ + count_) % kMaxLines];
  if (count_ == kMaxLines) {
    oldest_ = (oldest_ + 1) % kMaxLines;
  } else {
    ++count_;
  }
  // Assigning into the slot reuses its buffers: no allocation once the ring is warm.
  entry.label.assign(label);
  entry.shown.assign(text.substr(0, kMaxTextShown));
  entry.length = text.size();
  entry.display = display_;
  if (listeners_.empty()) return;
  // The buffer is reused from line to line; a line a listener writes while it
  // is told of another is rendered apart, so that one reaches every listener whole.
  std::string nested;
  std::string& line = notifying_ == 0 ? told_ : nested;
  render(entry, line);
  if (!keeps_lines_) clear();
  // By index: a listener may add or remove listeners while it is told.
  ++notifying_;
  for (size_t i = 0; i < listeners_.size(); ++i) {
    if (listeners_[i] != nullptr) listeners_[i]->trace_line_added(line);
  }
  if (--notifying_ == 0) std::erase(listeners_, nullptr);
}

std::vector<std::string> TraceLog::lines() const {
  std::vector<std::string> rendered;
  rendered.reserve(count_);
  for (size_t i = 0; i < count_; ++i)
    render(entries_[(oldest_ + i) % kMaxLines], rendered.emplace_back());
  return rendered;
}

void TraceLog::clear() {
  oldest_ = 0;
  count_ = 0;
}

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
