/*
 * Gives integration tests a temporary directory to use as the drive root, and a child process
 * running the built binary against that root. Its standard input is fed through one pipe and its
 * standard output collected through another. The constructor forks and execs with TAVRIN_ROOT set,
 * an offscreen Qt platform and the root as working directory. Later calls write input, pull output
 * into an in-memory buffer with short polls, and wait for text or for exit. The destructor kills a
 * child still running and closes both pipe ends, and run_to_end chains these calls for a whole
 * run.
 */
#include "tavrin_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace tavrin::testing {

namespace fs = std::filesystem;

TemporaryRoot::TemporaryRoot() {
  std::string pattern = (fs::temp_directory_path() / "tavrin-root-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, hence the writable copy held in `pattern`.
  path_ = ::mkdtemp(pattern.data());
}

TemporaryRoot::~TemporaryRoot() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ignored);
}

void TemporaryRoot::write(const std::string& relative, const std::string& bytes) const {
  const fs::path file = fs::path(path_) / relative;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

bool TemporaryRoot::exists(const std::string& relative) const {
  return fs::exists(fs::path(path_) / relative);
}

std::vector<std::string> TemporaryRoot::list(const std::string& relative) const {
  std::vector<std::string> names;
  std::error_code error;
  // A missing directory sets `error` and yields no entries, so an empty list comes back.
  for (const auto& entry : fs::directory_iterator(fs::path(path_) / relative, error)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TavrinProcess::TavrinProcess(const TemporaryRoot& root, const std::vector<std::string>& arguments,
                             bool with_standard_error, const Environment& environment) {
  int in[2];
  int out[2];
  // O_CLOEXEC keeps the pipe ends out of the exec'd binary, while the dup2 copies below are new
  // descriptors without that flag and so survive exec.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    if (with_standard_error) ::dup2(out[1], STDERR_FILENO);
    ::setenv("TAVRIN_ROOT", root.path().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    // Applied after the fixed variables, so a test may override or remove TAVRIN_ROOT and the
    // display variables too.
    for (const auto& [name, value] : environment) {
      if (value.empty()) {
        ::unsetenv(name.c_str());
      } else {
        ::setenv(name.c_str(), value.c_str(), 1);
      }
    }
    ::chdir(root.path().c_str());
    // execv takes a null-terminated array of mutable char pointers, with the binary path itself as
    // argv[0].
    std::vector<char*> argv{const_cast<char*>(TAVRIN_BINARY)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(TAVRIN_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  // Closing the parent's copy of the output write end above lets reads see end of file once the
  // child has exited.
  input_ = in[1];
  output_fd_ = out[0];
}

TavrinProcess::~TavrinProcess() {
  // A child already reaped by wait_exit is left alone; any other is killed and reaped so no zombie
  // remains.
  if (pid_ > 0 && !exited_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  close_input();
  if (output_fd_ >= 0) ::close(output_fd_);
}

void TavrinProcess::write_input(const std::string& bytes) {
  size_t done = 0;
  while (input_ >= 0 && done < bytes.size()) {
    const ssize_t n = ::write(input_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

void TavrinProcess::close_input() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

// One poll and at most one 4096-byte read per call, so callers loop to collect more.
void TavrinProcess::read_output(int timeout_ms) {
  pollfd poll_fd{output_fd_, POLLIN, 0};
  if (::poll(&poll_fd, 1, timeout_ms) <= 0) return;
  char buffer[4096];
  const ssize_t n = ::read(output_fd_, buffer, sizeof buffer);
  if (n > 0) output_.append(buffer, static_cast<size_t>(n));
}

bool TavrinProcess::wait_for_output(const std::string& text, double seconds) {
  return wait_for([&](const std::string& output) { return output.find(text) != std::string::npos; },
                  seconds);
}

bool TavrinProcess::wait_for(const std::function<bool(const std::string&)>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The predicate is checked before any read, so output already buffered can satisfy it at once.
  while (!done(output_)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    read_output(20);
  }
  return true;
}

int TavrinProcess::wait_exit(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      // After the exit, up to 100 reads of at most 4096 bytes each collect output still left in
      // the pipe.
      for (int i = 0; i < 100 && output_fd_ >= 0; ++i) read_output(0);
      // A death by signal maps to 128 plus the signal number, so SIGKILL (9) gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // On timeout the child keeps running, and the destructor kills it later.
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    read_output(10);
  }
}

void TavrinProcess::signal(int number) { ::kill(pid_, number); }

std::string run_to_end(const TemporaryRoot& root, const std::vector<std::string>& arguments,
                       const std::string& input, const Environment& environment) {
  // Standard error is not merged here, so only standard output comes back.
  TavrinProcess process(root, arguments, false, environment);
  process.write_input(input);
  // Closing input gives the binary end of input, so a run that reads to the end can finish.
  process.close_input();
  process.wait_exit(10);
  return process.output();
}

}  // namespace tavrin::testing
