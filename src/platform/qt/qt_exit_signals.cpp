#include "platform/qt/qt_exit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace tavrin {

namespace {

// A signal handler can reach nothing but static data; this is the write end
// of the pipe, and it is the only thing the handler touches.
volatile sig_atomic_t signal_pipe_write_end = -1;

void on_exit_signal(int) {
  const int fd = signal_pipe_write_end;
  if (fd < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
}

}  // namespace

QtExitSignals::QtExitSignals(std::function<void()> on_signal) {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, on_signal] {
    char bytes[16];
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    on_signal();
  });
  signal_pipe_write_end = pipe_[1];
  struct sigaction action {};
  action.sa_handler = on_exit_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

QtExitSignals::~QtExitSignals() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  signal_pipe_write_end = -1;
  notifier_.reset();
  for (const int fd : pipe_) {
    if (fd >= 0) ::close(fd);
  }
}

}  // namespace tavrin
