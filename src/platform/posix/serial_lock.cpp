#include "platform/posix/serial_lock.h"

#include <signal.h>

#include <cerrno>
#include <fstream>
#include <string_view>

namespace tavrin {

namespace {

// The folders serial programs keep their lock files in, in the order they are looked for.
constexpr const char* kLockFolders[] = {"/var/lock",        "/run/lock",        "/etc/locks",
                                        "/var/spool/locks", "/var/spool/uucp",  "/tmp",
                                        "/var/tmp",         "/var/lock/lockdev"};

// "/dev/ttyUSB0" is locked as "LCK..ttyUSB0", "/dev/pts/3" as "LCK..pts_3".
std::string lock_file_name(std::string_view device) {
  if (device.starts_with("/dev/")) device.remove_prefix(5);
  std::string name = "LCK..";
  for (const char c : device) name += c == '/' ? '_' : c;
  return name;
}

std::string first_line(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line;
}

}  // namespace

std::optional<std::string> serial_lock_holder(const std::string& device) {
  const std::string name = lock_file_name(device);
  for (const char* folder : kLockFolders) {
    // Both the text form (blanks before the number) and a bare number are read.
    const std::string pid_text = first_line(std::string(folder) + "/" + name);
    const size_t digits = pid_text.find_first_not_of(' ');
    if (digits == std::string::npos) continue;
    long pid = 0;
    try {
      pid = std::stol(pid_text.substr(digits));
    } catch (const std::exception&) {
      continue;
    }
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) continue;
    const std::string program = first_line("/proc/" + std::to_string(pid) + "/comm");
    return "pid " + std::to_string(pid) + (program.empty() ? "" : ", " + program);
  }
  return std::nullopt;
}

}  // namespace tavrin
