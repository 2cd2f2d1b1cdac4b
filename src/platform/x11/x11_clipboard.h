#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/clipboard.h"
#include "platform/x11/x11_windows.h"

namespace tavrin {

// The CLIPBOARD selection for a program without windows of its own. It owns
// the selection while its text is the clipboard's and hands that text to
// whoever asks. Another program's text is asked for as soon as the server
// tells (XFixes) that the program took the clipboard, and arrives as an event;
// text() never waits for it, so an owner that does not answer holds nothing
// up: until its text has arrived the clipboard reads as empty, and the reason
// is told once.
class X11Clipboard : public Clipboard {
 public:
  using Report = std::function<void(const std::string& reason)>;

  // `xfixes_event_base`: where the XFixes events start on this display.
  X11Clipboard(Display* display, X11Windows& windows, int xfixes_event_base, Report report);
  ~X11Clipboard() override;
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  std::string text() const override;
  void set_text(const std::string& text) override;

  // Whether the event was the clipboard's.
  bool handle(const XEvent& event);

 private:
  enum class Read { Nothing, Asked, Arrived };
  void ask_owner(Time time);
  void receive(const XSelectionEvent& answer);
  void answer(const XSelectionRequestEvent& request);

  Display* display_;
  X11Windows& windows_;
  int owner_change_event_;
  Report report_;
  const X11Atoms& atoms_;
  Window window_;
  mutable std::optional<std::string> own_text_;  // UTF-8, while this connection owns CLIPBOARD
  Read read_ = Read::Nothing;
  Time asked_time_ = CurrentTime;
  std::chrono::steady_clock::time_point asked_at_;
  std::string other_text_;  // UTF-8, as the other owner handed it over
  mutable bool reason_told_ = false;
};

}  // namespace tavrin
