/*
 * Watches standard input with a read notifier on the event loop and passes each chunk read to
 * on_bytes. At end of input or on a read error it disables the watch and calls on_end.
 */
#include "platform/qt/qt_standard_input.h"

#include <unistd.h>

#include <cerrno>

namespace tavrin {

QtStandardInput::QtStandardInput(std::function<void(const std::string&)> on_bytes,
                                 std::function<void()> on_end)
    : on_bytes_(std::move(on_bytes)), on_end_(std::move(on_end)) {
  notifier_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { read_available(); });
}

void QtStandardInput::read_available() {
  char buffer[4096];
  const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  // An interrupted or would-block read leaves the watch on, and the next activation reads again.
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    // The end of input (or an error) stops the watch; the program goes on.
    notifier_->setEnabled(false);
    on_end_();
    return;
  }
  on_bytes_(std::string(buffer, static_cast<size_t>(n)));
}

}  // namespace tavrin
