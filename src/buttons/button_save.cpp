/*
 * Gathers the lines that button windows send for one save and writes them as one file once the
 * expected count is in, polling on a repeating timer. begin opens a collection and starts the
 * timer, collect files each line in sorted order, and tick checks the gate and the count before
 * write replaces the file.
 */
#include "buttons/button_save.h"

#include <algorithm>

namespace tavrin {

ButtonSaver::ButtonSaver(const ButtonServices& services) : services_(services) {
  if (services_.loop) timer_ = services_.loop->create_timer([this] { tick(); });
}

void ButtonSaver::begin(const std::string& path, size_t expected) {
  lines_.clear();
  path_ = path;
  expected_ = expected;
  waiting_ = true;
  if (timer_ && !timer_->active()) timer_->start(kTickMs);
}

void ButtonSaver::collect(const std::string& line) {
  if (!waiting_) return;
  // upper_bound keeps lines_ sorted, and the zero-padded number at the front of each line makes
  // that number order.
  lines_.insert(std::upper_bound(lines_.begin(), lines_.end(), line), line);
}

void ButtonSaver::tick() {
  if (!waiting_) {
    if (timer_) timer_->stop();
    return;
  }
  // While the gate is closed nothing happens on this tick, not even the snapshot.
  if (services_.save_gate_open && !services_.save_gate_open()) return;
  if (lines_.size() >= expected_) {
    write();
    waiting_ = false;
    lines_.clear();
    if (timer_) timer_->stop();
  }
  if (services_.snapshot) services_.snapshot();
}

void ButtonSaver::write() {
  if (!services_.files) return;
  FileSystem& files = *services_.files;
  std::string bytes;
  for (const std::string& line : lines_) bytes += line + "\r\n";
  const std::string temporary = path_ + kPendingSuffix;
  // The old file is replaced only when both the write and the rename succeed.
  if (files.write(temporary, bytes) && files.rename(temporary, path_)) return;
  const std::string reason = files.error_text();
  files.remove(temporary);
  if (services_.trace) services_.trace("cannot write " + path_ + ": " + reason);
  if (services_.messages) {
    services_.messages->show("The buttons could not be saved to " + path_ + "\r\n" + reason,
                             "Buttons", MessageIcon::Error);
  }
}

}  // namespace tavrin
