#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tavrin::testing {

// A child process whose standard output is read through a pipe; killed when
// the object goes.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const std::string& display);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool running() const { return pid_ > 0; }
  // Reads output until it ends with `suffix` or the time is up; returns all
  // output read so far.
  const std::string& read_until(const std::string& suffix, std::chrono::milliseconds timeout);
  // Reads output until it holds `text` anywhere or the time is up; whether it does.
  bool read_until_contains(const std::string& text, std::chrono::milliseconds timeout);
  // Reads until `bytes` bytes have arrived in all, or the time is up.
  const std::string& read_bytes(size_t bytes, std::chrono::milliseconds timeout);
  void clear_output() { output_.clear(); }

 private:
  bool read_some(std::chrono::steady_clock::time_point deadline);

  pid_t pid_ = -1;
  int output_fd_ = -1;
  std::string output_;
};

// Openbox on the display, once its start-up is over: it names itself first and
// makes its desktops later, so the root window's _NET_CURRENT_DESKTOP is
// awaited. Null when it did not come up.
std::unique_ptr<ChildProcess> start_openbox(const std::string& display);

// An Xvfb server of the test's own on a display number it chose itself.
class XvfbSession {
 public:
  XvfbSession();
  ~XvfbSession();
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  bool started() const { return !display_.empty(); }
  const std::string& display() const { return display_; }
  // False when the keymap could not be set or the server kept its own.
  bool set_keymap(const std::string& layout) const;

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace tavrin::testing
