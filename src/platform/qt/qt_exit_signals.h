#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace tavrin {

// Turns SIGINT and SIGTERM into a call on the event loop's thread: the signal
// handler only writes a byte to a pipe, and a notifier on the pipe runs the
// exit, so no Qt call ever happens inside the handler.
class QtExitSignals {
 public:
  explicit QtExitSignals(std::function<void()> on_signal);
  ~QtExitSignals();
  QtExitSignals(const QtExitSignals&) = delete;
  QtExitSignals& operator=(const QtExitSignals&) = delete;

 private:
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tavrin
