#include "platform/posix/socket_instance_mark.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

namespace tavrin {

SocketInstanceMark::SocketInstanceMark(const std::string& drive_root)
    : name_("tavrin.default-instance." + std::to_string(::getuid()) + "." +
            std::to_string(std::hash<std::string>{}(drive_root))) {}

SocketInstanceMark::~SocketInstanceMark() {
  if (socket_ >= 0) ::close(socket_);
}

bool SocketInstanceMark::claim() {
  if (socket_ >= 0) return true;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Without sockets there is no way to tell; running is better than refusing.
  if (fd < 0) return true;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A leading zero byte puts the name in the abstract namespace: no file.
  const size_t length = std::min(name_.size(), sizeof(address.sun_path) - 1);
  std::memcpy(address.sun_path + 1, name_.data(), length);
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
    ::close(fd);
    return false;
  }
  socket_ = fd;
  return true;
}

}  // namespace tavrin
