#pragma once

#include <deque>
#include <functional>
#include <string>

#include "base/change_signal.h"
#include "platform/event_loop.h"
#include "platform/file_system.h"

namespace tavrin {

// The scale's diagnostic log: while it is switched on, each line goes to the results list
// (lstResults) and, scrambled, to the log file as "DD-MM-YYYY HH:MM:SS line".
class ScaleLog {
 public:
  static constexpr const char* kFileName = "C:\\Velm_USB_LOG.TXT";

  ScaleLog(EventLoop& loop, FileSystem& files, std::string native_path,
           std::function<bool()> switched_on);

  void add(const std::string& line);
  const std::deque<std::string>& lstResults() const { return results_; }
  // Told after each line that reaches the results list.
  ChangeSignal added;

 private:
  EventLoop& loop_;
  FileSystem& files_;
  std::string path_;
  std::function<bool()> switched_on_;
  std::deque<std::string> results_;
};

// The log file's reversible scrambling: printable characters are shifted within the printable
// range by a repeating key, so an entry stays on its own line and unscrambles exactly.
std::string scramble_log_entry(const std::string& entry);
std::string unscramble_log_entry(const std::string& entry);

}  // namespace tavrin
