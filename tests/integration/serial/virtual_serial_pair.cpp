/*
 * Starts socat in a child process to make two linked pseudo-terminals, waits for both links to
 * appear, and opens the peer end so tests can act as the device on the far side. The constructor
 * forks and execs socat, and the destructor closes the peer descriptor and stops and reaps the
 * child. write loops over partial writes, read polls against one deadline until enough bytes come,
 * and read_waiting drains only what is already queued. When a link does not appear within five
 * seconds the peer stays unopened and ready() reports false.
 */
#include "virtual_serial_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace tavrin::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Checks every 10 ms until the path exists and returns false once the deadline passes, so a
// missing link costs about `seconds` plus one sleep.
bool wait_for_path(const std::string& path, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (!std::filesystem::exists(path)) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace

VirtualSerialPair::VirtualSerialPair(const std::string& link, const std::string& peer_link) {
  // The link is created at this path, so its parent directory is made first.
  std::filesystem::create_directories(std::filesystem::path(link).parent_path());
  socat_ = ::fork();
  // In the child, socat is exec'd with two raw, non-echoing pty addresses, and if exec fails the
  // child leaves with 127 through _exit, skipping the parent's cleanup.
  if (socat_ == 0) {
    const std::string port = "pty,raw,echo=0,link=" + link;
    const std::string peer = "pty,raw,echo=0,link=" + peer_link;
    ::execlp("socat", "socat", port.c_str(), peer.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The links exist only once socat has made the ptys, and without this wait the open below could
  // race it.
  if (!wait_for_path(link, 5) || !wait_for_path(peer_link, 5)) return;
  // O_NOCTTY keeps the pty from becoming the test's controlling terminal, and O_CLOEXEC keeps it
  // out of later child processes.
  peer_ = ::open(peer_link.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
}

VirtualSerialPair::~VirtualSerialPair() {
  if (peer_ >= 0) ::close(peer_);
  if (socat_ > 0) {
    ::kill(socat_, SIGTERM);
    ::waitpid(socat_, nullptr, 0);
  }
}

void VirtualSerialPair::write(const std::string& bytes) const {
  size_t done = 0;
  while (done < bytes.size()) {
    // Writes may be partial, so the loop resumes at `done` and stops quietly on an error.
    const ssize_t written = ::write(peer_, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return;
    done += static_cast<size_t>(written);
  }
}

std::string VirtualSerialPair::read(size_t size, double seconds) const {
  std::string bytes;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (bytes.size() < size) {
    // The remaining time is recomputed on each pass so all polls together stay within one
    // deadline; with 2 s given and 1.5 s spent, the next poll waits at most 500 ms.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) break;
    pollfd ready{peer_, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[256];
    const ssize_t count = ::read(peer_, buffer, sizeof buffer);
    // Reads in 256-byte chunks, so more than `size` bytes can come back when more arrived at once.
    if (count <= 0) break;
    bytes.append(buffer, static_cast<size_t>(count));
  }
  return bytes;
}

std::string VirtualSerialPair::read_waiting() const {
  std::string bytes;
  pollfd ready{peer_, POLLIN, 0};
  // A zero timeout makes poll report only what is queued now, so the loop ends at the first empty
  // check.
  while (::poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN) != 0) {
    char buffer[256];
    const ssize_t count = ::read(peer_, buffer, sizeof buffer);
    if (count <= 0) break;
    bytes.append(buffer, static_cast<size_t>(count));
  }
  return bytes;
}

}  // namespace tavrin::testing
