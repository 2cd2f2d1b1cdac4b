#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "shell_tools.h"

namespace tavrin::testing {
namespace {

pid_t spawn(const std::vector<std::string>& argv, const std::string& display, int stdout_fd,
            int keep_fd = -1) {
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // A test that dies (an X error ends it at once) takes its server and clients along: an
  // orphan would keep the test's output open and hold CTest until its time-out.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
  if (!display.empty()) {
    setenv("DISPLAY", display.c_str(), 1);
    // Neither the program nor a toolkit goes to the Wayland session the tests run in.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");  // a Qt program shows itself on that display, not offscreen
  }
  if (stdout_fd >= 0) dup2(stdout_fd, STDOUT_FILENO);
  for (int fd = 3; fd < 256; ++fd) {
    if (fd != keep_fd) close(fd);
  }
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = spawn(argv, display, fds[1]);
  close(fds[1]);
  output_fd_ = fds[0];
}

ChildProcess::~ChildProcess() {
  stop(pid_);
  if (output_fd_ >= 0) close(output_fd_);
}

bool ChildProcess::read_some(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return false;
  pollfd poll_fd{output_fd_, POLLIN, 0};
  if (poll(&poll_fd, 1, static_cast<int>(left.count())) <= 0) return false;
  char buffer[4096];
  const ssize_t n = read(output_fd_, buffer, sizeof buffer);
  if (n <= 0) return false;
  output_.append(buffer, static_cast<size_t>(n));
  return true;
}

bool ChildProcess::read_until_contains(const std::string& text, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (output_.find(text) == std::string::npos && read_some(deadline)) {
  }
  return output_.find(text) != std::string::npos;
}

const std::string& ChildProcess::read_until(const std::string& suffix,
                                            std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!output_.ends_with(suffix) && read_some(deadline)) {
  }
  return output_;
}

const std::string& ChildProcess::read_bytes(size_t bytes, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (output_.size() < bytes && read_some(deadline)) {
  }
  return output_;
}

XvfbSession::XvfbSession() {
  int fds[2];
  if (pipe(fds) != 0) return;
  // Xvfb picks a free display number itself and writes it to the descriptor.
  // -noreset: without it the server resets, keymap included, whenever its
  // last client leaves, so a keymap set by setxkbmap would be gone at once.
  pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-noreset",
                "-screen", "0", "640x480x24"},
               "", -1, fds[1]);
  close(fds[1]);
  pollfd poll_fd{fds[0], POLLIN, 0};
  std::string number;
  char c;
  while (poll(&poll_fd, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) display_ = ":" + number;
}

XvfbSession::~XvfbSession() { stop(pid_); }

bool XvfbSession::set_keymap(const std::string& layout) const {
  const std::string set = "setxkbmap -display " + display_ + " " + layout;
  if (std::system(set.c_str()) != 0) return false;
  // Some servers accept the request and keep their keymap; ask what it is now
  // ("us,ru" shows as "us+ru:2").
  std::string check = "xkbcomp -xkb " + display_ + " - 2>/dev/null | grep 'xkb_symbols'";
  for (size_t start = 0; start <= layout.size();) {
    const size_t comma = std::min(layout.find(',', start), layout.size());
    check += " | grep '\\b" + layout.substr(start, comma - start) + "\\b'";
    start = comma + 1;
  }
  return std::system((check + " >/dev/null").c_str()) == 0;
}

std::unique_ptr<ChildProcess> start_openbox(const std::string& display) {
  auto openbox = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox"}, display);
  const bool up = wait_until([&] {
    return output_of("xprop -display " + display + " -root _NET_CURRENT_DESKTOP 2>/dev/null")
               .find("CARDINAL") != std::string::npos;
  });
  if (!up) return nullptr;
  return openbox;
}

}  // namespace tavrin::testing
