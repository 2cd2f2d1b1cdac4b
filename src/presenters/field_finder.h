#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/front_window_tracker.h"
#include "platform/application_controls.h"
#include "platform/clipboard.h"
#include "platform/event_loop.h"
#include "platform/front_window_watch.h"
#include "platform/message_box.h"

namespace tavrin {

// The texts of the finder window in one of its two modes.
struct FinderTexts {
  std::string title;
  std::string steps[5];
  std::string list_caption;
  std::string action;
};

class FieldFinderView {
 public:
  virtual ~FieldFinderView() = default;
  // Shown on top of every other window, with the mode's texts.
  virtual void show_topmost(const FinderTexts& texts) = 0;
  virtual void close_window() = 0;
  virtual bool shown() const = 0;
  virtual void show_window_title(const std::string& title) = 0;  // AFF_WIN_MAIN
  virtual void show_list_caption(const std::string& caption) = 0;
  virtual void show_list(const std::vector<std::string>& entries) = 0;  // List1
  // The selected List1 entry, or -1.
  virtual int selected() const = 0;
};

// F_FieldF, the field finder ("FFINDER") and button finder ("BFINDER"): lists
// the control numbers of the application in front and builds the
// "{TX_FIELD[" and "{CLICK_BUTTON[" commands for them. Its timers run only
// while it is shown.
class FieldFinder {
 public:
  static constexpr int kFrontTrackingMs = 250;  // Timer1
  static constexpr int kRefillMs = 500;         // Timer2
  static FinderTexts texts(bool button_mode);

  FieldFinder(EventLoop& loop, FieldFinderView& view, FrontWindowWatch* front,
              FrontWindowTracker* tracker, ApplicationControls& controls, Clipboard* clipboard,
              MessageBox& messages);

  // Closes the finder when open, then opens it in the mode.
  void open(bool button_mode);
  void action_clicked();                 // "FIELDS INDENTIFICATION" / "TEST SELECTED BUTTON"
  void entry_double_clicked(int index);  // List1
  void front_tick();                     // Timer1
  void refill();                         // Timer2

  // The text to paste that a double click on the entry gives.
  std::string command_for(const std::string& entry) const;

 private:
  struct Listed {
    int number;
    std::string entry;  // List1
  };
  void clear_lists();
  // The controls of the listed window now; null when the window is not found.
  std::optional<std::vector<ApplicationControl>> listed_controls();
  void add_controls(const std::vector<ApplicationControl>& controls);
  void show_lists(bool window_found);
  bool stopped_if_hidden();

  FieldFinderView& view_;
  FrontWindowWatch* front_;
  FrontWindowTracker* tracker_;
  ApplicationControls& controls_;
  Clipboard* clipboard_;
  MessageBox& messages_;
  std::unique_ptr<Timer> Timer1;
  std::unique_ptr<Timer> Timer2;
  bool button_mode_ = false;
  std::string window_title_;  // AFF_WIN_MAIN
  std::string last_title_;    // the finder's TIM_LST_WIN
  bool listing_ = false;      // the tag of List2 above 0: a window is listed
  bool busy_ = false;
  std::vector<Listed> listed_;  // List2 and List1, in the same order
};

}  // namespace tavrin
