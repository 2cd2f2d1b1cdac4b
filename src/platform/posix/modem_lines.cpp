#include "platform/posix/modem_lines.h"

#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>

namespace tavrin {

namespace {

bool query(int descriptor, int& lines) { return ::ioctl(descriptor, TIOCMGET, &lines) == 0; }

}  // namespace

ModemLines::ModemLines(int descriptor) : descriptor_(descriptor) {
  int lines = 0;
  present_ = query(descriptor, lines);
}

bool ModemLines::set(int line, bool on) const {
  if (!present_) return true;
  if (::ioctl(descriptor_, on ? TIOCMBIS : TIOCMBIC, &line) == 0) return true;
  error_ = errno;
  return false;
}

std::optional<bool> ModemLines::get(int line) const {
  if (!present_) return false;
  int lines = 0;
  if (!query(descriptor_, lines)) return std::nullopt;
  return (lines & line) != 0;
}

std::string ModemLines::error_text() const { return std::strerror(error_); }

bool ModemLines::set_dtr(bool on) const { return set(TIOCM_DTR, on); }
bool ModemLines::set_rts(bool on) const { return set(TIOCM_RTS, on); }
std::optional<bool> ModemLines::cts() const { return get(TIOCM_CTS); }
std::optional<bool> ModemLines::dsr() const { return get(TIOCM_DSR); }

}  // namespace tavrin
