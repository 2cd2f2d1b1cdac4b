/*
 * Records the desktop side for tests. Each sent key is kept as the event itself, as a describe()
 * string and with its time, and a Down event of a lock key flips the matching flag. Windows live
 * in a list with handles from 1000 upward, and activation tries an exact title match first, then
 * the first title that starts with the text.
 */
#include "recording_desktop.h"

#include <algorithm>
#include <cstdio>

#include "platform/key_positions.h"

namespace tavrin::testing {

std::string describe(const KeyEvent& event) {
  std::string text = event.direction == KeyDirection::Down ? "down" : "up";
  // key_position gives a name or null; a key without a name adds nothing.
  if (const char* name = key_position(event.key.named)) text += std::string(" ") + name;
  if (const char32_t c = event.key.character; c != 0) {
    char character[16];
    // Printable ASCII other than space is quoted, so c reads " 'c'". Space, control characters and
    // anything above 0x7E print as code points, so 0xE9 gives " U+00E9".
    if (c > 0x20 && c < 0x7F) {
      std::snprintf(character, sizeof character, " '%c'", static_cast<char>(c));
    } else {
      std::snprintf(character, sizeof character, " U+%04X", static_cast<unsigned>(c));
    }
    text += character;
  }
  return text;
}

void RecordingDesktop::send_key(const KeyEvent& event) {
  if (event.direction == KeyDirection::Down) {
    if (event.key.named == NamedKey::CapsLock) caps_lock = !caps_lock;
    if (event.key.named == NamedKey::NumLock) num_lock = !num_lock;
    if (event.key.named == NamedKey::ScrollLock) scroll_lock = !scroll_lock;
  }
  key_events_.push_back(event);
  events_.push_back(describe(event));
  // Without a clock each time is 0, which keeps event_times() aligned with events().
  event_times_.push_back(clock_ ? clock_->time_of_day() : 0);
}

void RecordingDesktop::clear_events() {
  events_.clear();
  key_events_.clear();
  event_times_.clear();
}

bool RecordingDesktop::lock_on(LockKey key) {
  // Any LockKey other than CapsLock reports num_lock; scroll_lock is not read here.
  return key == LockKey::CapsLock ? caps_lock : num_lock;
}

std::string RecordingDesktop::foreground_title() {
  const auto window = std::find_if(windows_.begin(), windows_.end(),
                                   [this](const Window& w) { return w.handle == foreground_; });
  if (window == windows_.end() || window->title.empty()) {
    // A foreground handle with no window or an empty title reads as "<handle>", for example "<0>"
    // before any window is set.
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
  // Handles follow the list size, so the first window gets 1000 and the third gets 1002.
  const long handle = 1000 + static_cast<long>(windows_.size());
  windows_.push_back({handle, title});
  return handle;
}

}  // namespace tavrin::testing
