#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <string>

namespace tavrin {

// Reads standard input as it arrives, without blocking the event loop.
class QtStandardInput {
 public:
  // `on_bytes` gets each chunk read; `on_end` runs once at the end of input.
  QtStandardInput(std::function<void(const std::string&)> on_bytes, std::function<void()> on_end);

 private:
  void read_available();

  std::function<void(const std::string&)> on_bytes_;
  std::function<void()> on_end_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tavrin
