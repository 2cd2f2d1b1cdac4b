#pragma once

#include <functional>
#include <string>

#include "fake_file_system.h"
#include "platform/file_watch.h"

namespace tavrin::testing {

// Watches a file of a FakeFileSystem: every change the fake makes in the
// file's folder is reported, as inotify reports the folder's entries.
class FakeFileWatch : public FileWatch {
 public:
  explicit FakeFileWatch(FakeFileSystem& files) {
    files.on_change = [this](const std::string& path) {
      if (!watched_.empty() && folder_of(path) == folder_of(watched_) && handler_) handler_();
    };
  }

  void watch(const std::string& path) override { watched_ = path; }
  void set_change_handler(std::function<void()> handler) override { handler_ = std::move(handler); }
  const std::string& watched() const { return watched_; }

 private:
  static std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
  }

  std::string watched_;
  std::function<void()> handler_;
};

}  // namespace tavrin::testing
