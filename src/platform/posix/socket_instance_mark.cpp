#include "platform/posix/socket_instance_mark.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

namespace tavrin {

namespace {

// A leading zero byte puts the name in the abstract namespace: no file.
socklen_t abstract_address(const std::string& name, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  const size_t length = std::min(name.size(), sizeof(address.sun_path) - 1);
  std::memcpy(address.sun_path + 1, name.data(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

constexpr int kWaitingKnocks = 4;
// The holder answers a knock it took with this byte; a holder without a window (--headless)
// takes none, and the knock goes unanswered.
constexpr char kShown = '1';
constexpr int kAnswerWaitMs = 3000;

}  // namespace

SocketInstanceMark::SocketInstanceMark(const std::string& drive_root)
    : name_("tavrin.default-instance." + std::to_string(::getuid()) + "." +
            std::to_string(std::hash<std::string>{}(drive_root))) {}

SocketInstanceMark::~SocketInstanceMark() {
  if (socket_ >= 0) ::close(socket_);
}

bool SocketInstanceMark::claim() {
  if (socket_ >= 0) return true;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  // Without sockets there is no way to tell; running is better than refusing.
  if (fd < 0) return true;
  sockaddr_un address;
  const socklen_t size = abstract_address(name_, address);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
    ::close(fd);
    return false;
  }
  // Held even if nobody can knock: the mark is the bound name.
  ::listen(fd, kWaitingKnocks);
  socket_ = fd;
  return true;
}

bool SocketInstanceMark::take_show_request() {
  if (socket_ < 0) return false;
  const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection < 0) return false;
  // Abstract names carry no file permissions: only the same user may raise the window.
  ucred peer{};
  socklen_t length = sizeof peer;
  const bool same_user = ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
                         peer.uid == ::getuid();
  if (same_user) (void)::send(connection, &kShown, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
  ::close(connection);
  return same_user;
}

bool SocketInstanceMark::ask_holder_to_show() const {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address;
  const socklen_t size = abstract_address(name_, address);
  bool answered = false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0) {
    pollfd wait{fd, POLLIN, 0};
    char answer = 0;
    answered =
        ::poll(&wait, 1, kAnswerWaitMs) == 1 && ::recv(fd, &answer, 1, 0) == 1 && answer == kShown;
  }
  ::close(fd);
  return answered;
}

}  // namespace tavrin
