#pragma once

#include <QFileSystemWatcher>

#include "platform/file_watch.h"

namespace tavrin {

// A file watched by inotify through QFileSystemWatcher: the file itself for
// writes, and its folder for a file that appears, vanishes or is replaced.
class QtFileWatch : public FileWatch {
 public:
  QtFileWatch();

  void watch(const std::string& path) override;
  void set_change_handler(std::function<void()> handler) override { handler_ = std::move(handler); }

 private:
  void changed();

  QFileSystemWatcher watcher_;
  QString file_;
  std::function<void()> handler_;
};

}  // namespace tavrin
