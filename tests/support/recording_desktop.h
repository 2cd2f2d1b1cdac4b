#pragma once

#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/event_loop.h"

namespace tavrin::testing {

// A desktop that keeps the exact sequence of key events and typed characters,
// simulates top-level windows with titles, and toggles its lock states as a
// keyboard does when a lock key goes down.
// "down LCTL" (a named key by its XKB position), "up 'c'" (a character),
// "down U+00E9" (one outside ASCII), "down KPAD '+'" (both).
std::string describe(const KeyEvent& event);

class RecordingDesktop : public Desktop {
 public:
  struct Window {
    long handle;
    std::string title;
  };

  // With a clock, every event also records the time it was sent at.
  explicit RecordingDesktop(const EventLoop* clock = nullptr) : clock_(clock) {}

  void send_key(const KeyEvent& event) override;
  bool lock_on(LockKey key) override;
  std::string foreground_title() override;
  void sync() override { ++syncs; }
  void begin_line(const LinePlan& plan) override { plans.push_back(plan); }
  bool activate_by_title(const std::string& title) override;

  // Each key event as describe() tells it.
  const std::vector<std::string>& events() const { return events_; }
  const std::vector<KeyEvent>& key_events() const { return key_events_; }
  // Seconds since midnight at which each entry of events() was sent.
  const std::vector<double>& event_times() const { return event_times_; }
  void clear_events();

  long add_window(const std::string& title);
  void set_foreground(long handle) { foreground_ = handle; }
  long foreground() const { return foreground_; }

  bool caps_lock = false;
  bool num_lock = false;
  bool scroll_lock = false;
  int syncs = 0;
  std::vector<LinePlan> plans;  // told by begin_line, one a line

 private:
  const EventLoop* clock_;
  std::vector<std::string> events_;
  std::vector<KeyEvent> key_events_;
  std::vector<double> event_times_;
  std::vector<Window> windows_;
  long foreground_ = 0;
};

}  // namespace tavrin::testing
