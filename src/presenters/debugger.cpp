/*
 * Connects the trace log to up to two debugger views and runs the test send. Trace lines are
 * queued in pending_ and handed to both views by the refresh timer, while set_panel and
 * detached_opened fill a view from the whole log. The countdown timer steps count_ down and shows
 * each step in the views. At the end it passes the test command to the line processor.
 */
#include "presenters/debugger.h"

#include <cstdio>
#include <utility>

#include "core/date_format.h"
#include "core/notation.h"
#include "core/source_tag.h"
#include "core/text_util.h"
#include "platform/clipboard.h"

namespace tavrin {

namespace {

// Pads to two digits: the countdown shows 10, 09 ... 00.
std::string two_digits(int count) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", count);
  return text;
}

}  // namespace

const std::vector<std::string>& Debugger::test_commands() {
  static const std::vector<std::string> kSamples = {
      "{TX_SERIAL[Hello{ASCII:13}{ASCII:10}]}",
      "{TX_TCP[Hello{ASCII:13}{ASCII:10}]}",
      "{TX_UDP[Hello,10.1.200.44,23,1]}",
      "{TX_FILE[C:\\test.txt,Hello !!!]}",
      "{TX_FILE[C:\\test.txt,{CURDATE:DD-MM-YYYY}{ASCII:9}{CURTIME}{ASCII:9}Hello]}",
      "{COPY_CLIP[{CURDATE:DD-MM-YYYY}{ASCII:9}{CURTIME}Hello]}",
      "{DTR_ON}",
      "{DTR_OFF}",
      "{RTS_ON}",
      "{RTS_OFF}",
      "{DTR_PULSE[2]}",
      "{RTS_PULSE[0.5]}",
      "{RUN_PRG[C:\\Windows\\system32\\calc.exe,1]}",
      "{INPUT_BOX[Your name,Identification]}",
      "",
      "*** Some Scales/Balances commands ***",
      "{TX_SERIAL[W{ASCII:13}{ASCII:10}]}",
      "{TX_SERIAL[P{ASCII:13}{ASCII:10}]}",
      "{TX_SERIAL[E{ASCII:13}]}",
      "{TX_SERIAL[S{ASCII:13}{ASCII:10}]}",
      "{TX_SERIAL[XN{ASCII:13}]}",
      "{TX_SERIAL[{ASCII:13}]}",
      "{TX_SERIAL[{ASCII:2}WK{ASCII:13}{ASCII:3}]}",
      "{TX_SERIAL[{ASCII:5}]}",
      "{TX_SERIAL[XGP#1{ASCII:13}]}",
      "{TX_SERIAL[{ASCII:2}$24{ASCII:13}{ASCII:10}]}",
      "{TX_SERIAL[{ASCII:2}11{ASCII:3}{ASCII:3}]}",
      "{TX_SERIAL[{ASCII:1}P{ASCII:13}{ASCII:10}]}",
      "{TX_SERIAL[{ASCII:27}x2_{ASCII:13}{ASCII:10}]}",
      "{TX_SERIAL[{ASCII:27}P{ASCII:13}{ASCII:10}]}",
  };
  return kSamples;
}

Debugger::Debugger(Application& app, LineCore& core, LineProcessor& processor)
    : app_(app),
      core_(core),
      processor_(processor),
      refresh_(core.loop.create_timer([this] { show_pending(); })),
      countdown_timer_(core.loop.create_timer([this] { test_send_tick(); })),
      listening_(core.trace.add_listener(*this)) {}

Debugger::~Debugger() = default;

template <class Show>
void Debugger::for_each_view(Show show) {
  if (panel_ != nullptr) show(*panel_);
  if (detached_ != nullptr) show(*detached_);
}

void Debugger::set_panel(DebuggerView* panel) {
  panel_ = panel;
  if (panel_ == nullptr) {
    detached_ = nullptr;  // the detached window goes with the panel
    return;
  }
  // The panel now holds the whole log, so the waiting lines are already in it and are dropped
  // rather than shown twice.
  panel_->clear_lines();
  panel_->append_lines(core_.trace.lines());
  pending_.clear();
}

void Debugger::detached_opened(DebuggerView& window) {
  // The lines still waiting go to the panel first; the new window takes the whole log.
  show_pending();
  detached_ = &window;
  detached_->clear_lines();
  detached_->append_lines(core_.trace.lines());
}

void Debugger::detached_closed() { detached_ = nullptr; }

void Debugger::trace_line_added(const std::string& line) {
  // With no view open nothing is queued; the next view to open reads the whole log instead.
  if (panel_ == nullptr && detached_ == nullptr) return;
  pending_.push_back(line);
  if (pending_.size() > TraceLog::kMaxLines) pending_.pop_front();
  // Started only when idle, so a burst of lines gives one flush kRefreshMs after its first line,
  // not one flush per line.
  if (!refresh_->active()) refresh_->start(kRefreshMs);
}

void Debugger::show_pending() {
  // Stopped here so it fires once per batch; the next queued line starts it again.
  refresh_->stop();
  if (pending_.empty()) return;
  // Taken out before the views are called, so a line traced meanwhile starts a new batch.
  const std::vector<std::string> lines(pending_.begin(), pending_.end());
  pending_.clear();
  for_each_view([&lines](DebuggerView& view) { view.append_lines(lines); });
}

void Debugger::clear_clicked() {
  core_.trace.clear();
  pending_.clear();
  refresh_->stop();
  for_each_view([](DebuggerView& view) { view.clear_lines(); });
}

void Debugger::copy_clicked() {
  Clipboard* clipboard = core_.desktop.clipboard;
  if (clipboard == nullptr) return;
  std::string text;
  for (const std::string& line : core_.trace.lines()) text += line + "\r\n";
  clipboard->set_text(text);
}

std::string Debugger::save_file_of(const std::string& caption) {
  // Example: "Save to C:\VelmDebug.txt" loses "Save " and "to " and trims to "C:\VelmDebug.txt".
  std::string name = caption;
  replace_all(name, "Save ", "");
  replace_all(name, "to ", "");
  return trim_blanks(name);
}

std::string Debugger::saved_text() const {
  std::string text = app_.window_title() + "\r\n";
  text += "-------------------[" + format_date(core_.loop.today(), "dd/mm/yyyy") + "]---[" +
          clock_text(core_.loop.time_of_day()) + "]-------------------\r\n";
  for (const std::string& line : core_.trace.lines()) text += escape_control_codes(line) + "\r\n";
  return text;
}

void Debugger::save_clicked() {
  const std::string file = save_file_of(kSaveCaption);
  FileSystem& files = app_.configuration().files();
  const std::string path = app_.configuration().drive().native(file);
  // Written whole in one step: an old log of the same name is replaced, never mixed in.
  if (!files.write(path, saved_text())) {
    // A failed write is reported as a trace line under the SAVE: source.
    core_.trace.write("cannot write " + file + ": " + files.error_text(), "SAVE:");
  }
}

// Send now is a one-step countdown at 1 ms: the first tick takes count_ from 1 to 0 and shows 00,
// and the second tick sends.
void Debugger::send_now_clicked() { start_test_send(1, 1); }

void Debugger::send_later_clicked() { start_test_send(kCountdownTickMs, kCountdownStart); }

void Debugger::start_test_send(int period_ms, int count) {
  // A click while counting, or with an empty command box, starts nothing.
  if (counting() || app_.settings().get(&ProcessingSection::test_command).empty()) return;
  count_ = count;
  countdown_timer_->start(period_ms);
  for_each_view([count](DebuggerView& view) { view.show_test_send(two_digits(count), true); });
}

void Debugger::test_send_tick() {
  const SettingsModel& settings = app_.settings();
  // An emptied command box ends the countdown at once, and nothing is sent.
  if (settings.get(&ProcessingSection::test_command).empty() &&
      countdown_timer_->interval_ms() != 1) {
    // Re-armed once at 1 ms; the interval check keeps it from restarting on each tick. With 7
    // left, the remaining ticks come 1 ms apart, and the command, read again and found empty, is
    // not sent.
    countdown_timer_->start(1);
  }
  --count_;
  // count_ falls below zero only after 00 was shown: from 10 that is the eleventh tick.
  if (count_ >= 0) {
    for_each_view([this](DebuggerView& view) { view.show_test_send(two_digits(count_), true); });
    return;
  }
  countdown_timer_->stop();
  for_each_view([](DebuggerView& view) { view.show_test_send(kSendLaterCaption, false); });
  std::string line = settings.get(&ProcessingSection::test_command);
  // Read at send time, so a command edited during the countdown is sent as edited.
  if (!line.empty()) processor_.receive(std::move(line), Source::All);
}

}  // namespace tavrin
