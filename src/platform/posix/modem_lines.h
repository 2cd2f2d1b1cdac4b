#pragma once

#include <optional>
#include <string>

namespace tavrin {

// The modem control lines of an open serial device. A device without them,
// such as a pseudo-terminal, takes DTR and RTS changes as no-ops and reads
// CTS and DSR as off, so that virtual ports work like real ones.
class ModemLines {
 public:
  explicit ModemLines(int descriptor);

  bool set_dtr(bool on) const;
  bool set_rts(bool on) const;
  std::optional<bool> cts() const;
  std::optional<bool> dsr() const;
  // The system's text for the last failure.
  std::string error_text() const;

 private:
  bool set(int line, bool on) const;
  std::optional<bool> get(int line) const;

  int descriptor_;
  bool present_;
  mutable int error_ = 0;
};

}  // namespace tavrin
