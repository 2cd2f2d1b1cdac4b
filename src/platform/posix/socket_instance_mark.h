#pragma once

#include <string>

#include "platform/instance_mark.h"

namespace tavrin {

// Holds an abstract Unix socket name for the life of the process. The kernel
// frees the name when the process ends in any way, so the mark is never stale.
// The name includes the user and the drive root, so that each user (and each
// test with its own root) has its own default instance.
// The holder listens on it: a later start connects to ask the running copy to
// show its window.
class SocketInstanceMark : public InstanceMark {
 public:
  explicit SocketInstanceMark(const std::string& drive_root);
  ~SocketInstanceMark() override;
  SocketInstanceMark(const SocketInstanceMark&) = delete;
  SocketInstanceMark& operator=(const SocketInstanceMark&) = delete;

  bool claim() override;

  // The socket that becomes readable when another start knocks; -1 before the mark is held.
  int listening_socket() const { return socket_; }
  // Takes one knock and answers it when it came from a process of this user (then true).
  bool take_show_request();
  // From a start that found the mark taken: asks its holder to show its window. False when
  // the holder does not answer within 3 s (a holder without a window never does).
  bool ask_holder_to_show() const;

 private:
  std::string name_;
  int socket_ = -1;
};

}  // namespace tavrin
