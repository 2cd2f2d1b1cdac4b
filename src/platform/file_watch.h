#pragma once

#include <functional>
#include <string>

namespace tavrin {

// Tells when a file may have changed: written, replaced, created or removed,
// so that nobody has to look at an idle file again and again. A change
// handler may run for changes that turn out to be none.
class FileWatch {
 public:
  virtual ~FileWatch() = default;
  // Watches that file (it need not exist yet); an empty path watches nothing.
  virtual void watch(const std::string& path) = 0;
  virtual void set_change_handler(std::function<void()> handler) = 0;
};

}  // namespace tavrin
