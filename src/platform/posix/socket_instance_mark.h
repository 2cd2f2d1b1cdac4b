#pragma once

#include <string>

#include "platform/instance_mark.h"

namespace tavrin {

// Holds an abstract Unix socket name for the life of the process. The kernel
// frees the name when the process ends in any way, so the mark is never stale.
// The name includes the user and the drive root, so that each user (and each
// test with its own root) has its own default instance.
class SocketInstanceMark : public InstanceMark {
 public:
  explicit SocketInstanceMark(const std::string& drive_root);
  ~SocketInstanceMark() override;
  SocketInstanceMark(const SocketInstanceMark&) = delete;
  SocketInstanceMark& operator=(const SocketInstanceMark&) = delete;

  bool claim() override;

 private:
  std::string name_;
  int socket_ = -1;
};

}  // namespace tavrin
