#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tavrin::testing {

// A temporary drive root, removed with everything in it at the end.
class TemporaryRoot {
 public:
  TemporaryRoot();
  ~TemporaryRoot();
  const std::string& path() const { return path_; }
  void write(const std::string& relative, const std::string& bytes) const;
  bool exists(const std::string& relative) const;
  std::vector<std::string> list(const std::string& relative) const;

 private:
  std::string path_;
};

// Variables set for the process after TAVRIN_ROOT; an empty value removes the variable.
using Environment = std::map<std::string, std::string>;

// The built tavrin binary, run with TAVRIN_ROOT set to a temporary root.
class TavrinProcess {
 public:
  // With `with_standard_error`, standard error is read together with standard output.
  TavrinProcess(const TemporaryRoot& root, const std::vector<std::string>& arguments,
                bool with_standard_error = false, const Environment& environment = {});
  ~TavrinProcess();

  void write_input(const std::string& bytes);
  void close_input();
  // Reads standard output until `text` has appeared or the time is up.
  bool wait_for_output(const std::string& text, double seconds);
  // Reads standard output until `done` holds for all of it or the time is up.
  bool wait_for(const std::function<bool(const std::string&)>& done, double seconds);
  // Waits for the end; the exit code, or -1 when it did not end in time.
  int wait_exit(double seconds);
  void signal(int number);
  const std::string& output() const { return output_; }
  pid_t pid() const { return pid_; }

 private:
  void read_output(int timeout_ms);

  pid_t pid_ = -1;
  int input_ = -1;
  int output_fd_ = -1;
  std::string output_;
  bool exited_ = false;
};

// Runs the binary to its end with the given input; its standard output.
std::string run_to_end(const TemporaryRoot& root, const std::vector<std::string>& arguments,
                       const std::string& input, const Environment& environment = {});

}  // namespace tavrin::testing
