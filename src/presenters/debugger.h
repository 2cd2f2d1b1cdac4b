#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "core/line_processor.h"
#include "presenters/debugger_view.h"

namespace tavrin {

// The debugger around the trace log: it shows every trace line in its views,
// clears, copies and saves the log, and sends the test command INP_TST_CMD to
// the line processor (source "ALL") at once or after a ten-second countdown
// that leaves time to switch to the target application.
//
// Lines reach the views in batches, at most one every kRefreshMs, so a fast
// trace (thousands of lines a second) never holds up the window; at most the
// newest 100 wait, as the log keeps no more.
class Debugger : public TraceListener {
 public:
  static constexpr int kRefreshMs = 40;
  static constexpr int kCountdownTickMs = 1000;  // TIM_TEST_SEND
  static constexpr int kCountdownStart = 10;
  static constexpr const char* kSendLaterCaption = "Send after 10 seconds:";
  static constexpr const char* kSaveCaption = "Save to C:\\VelmDebug.txt";
  // The samples of INP_TST_CMD's list, in order.
  static const std::vector<std::string>& test_commands();

  Debugger(Application& app, LineCore& core, LineProcessor& processor);
  ~Debugger() override;
  Debugger(const Debugger&) = delete;
  Debugger& operator=(const Debugger&) = delete;

  // The panel shows the log for the life of the window; null when it is gone, together with
  // the detached window.
  void set_panel(DebuggerView* panel);
  // F_DEBUG loaded: it shows the whole log, then every new line, until it closes.
  void detached_opened(DebuggerView& window);
  void detached_closed();

  void clear_clicked();       // B_DEBUG_CLR, a double click on LST_DEBUG
  void copy_clicked();        // B_LOG_COPY
  void save_clicked();        // B_SAVE_DEBUG
  void send_now_clicked();    // B_TEST_SEND_NOW, Enter or a double click in INP_TST_CMD
  void send_later_clicked();  // B_TEST_SEND
  bool counting() const { return countdown_timer_->active(); }

  // The file B_SAVE_DEBUG writes, named by its caption.
  static std::string save_file_of(const std::string& caption);
  // What the save writes: the window title, the date line, each line with its control codes as
  // escapes, every line ended by CR LF.
  std::string saved_text() const;

  void trace_line_added(const std::string& line) override;

 private:
  template <class Show>
  void for_each_view(Show show);
  void show_pending();
  void start_test_send(int period_ms, int count);
  void test_send_tick();

  Application& app_;
  LineCore& core_;
  LineProcessor& processor_;
  DebuggerView* panel_ = nullptr;
  DebuggerView* detached_ = nullptr;
  std::deque<std::string> pending_;
  std::unique_ptr<Timer> refresh_;
  std::unique_ptr<Timer> countdown_timer_;
  int count_ = 0;  // the tag of TIM_TEST_SEND
  Registration listening_;
};

}  // namespace tavrin
