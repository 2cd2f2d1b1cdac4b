#pragma once

namespace tavrin {

// A desktop's connection to its display server, whose events the owner's
// event loop reads also while nothing is typed: when the descriptor is
// readable, and before the loop sleeps while queued() says some were read
// already. dispatch() is false once the server has closed the connection:
// stop watching it then.
class DesktopConnection {
 public:
  virtual ~DesktopConnection() = default;
  virtual int descriptor() const = 0;
  virtual bool dispatch() = 0;
  virtual bool queued() = 0;
};

}  // namespace tavrin
