#include "recording_desktop.h"

#include <algorithm>
#include <cstdio>

namespace tavrin::testing {

void RecordingDesktop::send_key(const KeyEvent& event) {
  const bool down = event.direction == KeyDirection::Down;
  if (down) {
    if (event.virtual_key == 20) caps_lock = !caps_lock;
    if (event.virtual_key == 144) num_lock = !num_lock;
    if (event.virtual_key == 145) scroll_lock = !scroll_lock;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%s %d %02X", down ? "down" : "up", event.virtual_key,
                event.scan_code);
  key_events_.push_back(event);
  record(text);
}

void RecordingDesktop::type_character(char32_t character) {
  char text[32];
  std::snprintf(text, sizeof text, "char U+%04X", static_cast<unsigned>(character));
  record(text);
}

void RecordingDesktop::record(std::string event) {
  events_.push_back(std::move(event));
  event_times_.push_back(clock_ ? clock_->time_of_day() : 0);
}

void RecordingDesktop::clear_events() {
  events_.clear();
  key_events_.clear();
  event_times_.clear();
}

bool RecordingDesktop::lock_on(LockKey key) {
  return key == LockKey::CapsLock ? caps_lock : num_lock;
}

std::string RecordingDesktop::foreground_title() {
  const auto window = std::find_if(windows_.begin(), windows_.end(),
                                   [this](const Window& w) { return w.handle == foreground_; });
  if (window == windows_.end() || window->title.empty()) {
    return "<" + std::to_string(foreground_) + ">";
  }
  return window->title;
}

bool RecordingDesktop::activate_by_title(const std::string& title) {
  auto window = std::find_if(windows_.begin(), windows_.end(),
                             [&](const Window& w) { return w.title == title; });
  if (window == windows_.end()) {
    window = std::find_if(windows_.begin(), windows_.end(),
                          [&](const Window& w) { return w.title.starts_with(title); });
  }
  if (window == windows_.end()) return false;
  foreground_ = window->handle;
  return true;
}

long RecordingDesktop::add_window(const std::string& title) {
  const long handle = 1000 + static_cast<long>(windows_.size());
  windows_.push_back({handle, title});
  return handle;
}

}  // namespace tavrin::testing
