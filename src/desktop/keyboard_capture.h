#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/output_ports.h"
#include "platform/event_loop.h"
#include "platform/key_watch.h"

namespace tavrin {

// Keyboard capture: every key that goes down anywhere on the desktop becomes
// a short text in the key language ("{SHIFT}A", "{ENTER}"), reported as a
// line with the source "KB". A key held down is reported once; in two-event
// mode its press and its release are reported. Right after Tavrin typed
// (suppression armed), keys are looked at only at each of the next two
// changes of the clock's second, so Tavrin never captures what it types.
//
// Driven by the desktop's key events; the only timer runs for those two
// seconds after an arming while capture is on.
class KeyboardCapture : public CaptureSuppression {
 public:
  using Report = std::function<void(const std::string& text)>;

  // `own_window_in_front` tells whether one of Tavrin's windows has the focus:
  // keys typed there (the password field) are never captured.
  KeyboardCapture(KeyWatch& keys, EventLoop& loop, Report report,
                  std::function<bool()> own_window_in_front);
  ~KeyboardCapture() override;
  KeyboardCapture(const KeyboardCapture&) = delete;
  KeyboardCapture& operator=(const KeyboardCapture&) = delete;

  void set_enabled(bool on);     // SW_OUTPUTKB
  void set_two_events(bool on);  // "/KP2EVENTS": the label PressKeyEvents is shown
  bool enabled() const { return enabled_; }

  // Counter "2", second stamp now.
  void arm() override;

  // Looks at the keys held now and reports; the last text reported, or empty.
  std::string poll();

 private:
  void key_changed();
  std::string look_at_keys();
  void second_tick();
  void start_second_timer();
  int current_second() const;

  KeyWatch& keys_;
  EventLoop& loop_;
  Report report_;
  std::function<bool()> own_window_in_front_;
  std::unique_ptr<Timer> second_timer_;
  bool enabled_ = false;
  bool two_events_ = false;
  int counter_ = 0;
  int stamp_ = 0;
  bool polling_ = false;  // a reported line is being processed
  int held_key_ = 0;
  std::string held_text_;
};

}  // namespace tavrin
