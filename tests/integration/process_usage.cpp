/*
 * Reads a Linux process's processor time and resident memory from its /proc files. cpu_seconds
 * sums the utime and stime fields of /proc/<pid>/stat and divides the clock ticks by the system's
 * tick rate. The memory functions each read one kB field of /proc/<pid>/status.
 */
#include "process_usage.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tavrin::testing {

double cpu_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Fields after the command name, which is in parentheses and may hold blanks.
  std::istringstream fields(content.substr(content.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  // Counting starts at 3 because the text after the command name begins with the third field, the
  // state.
  for (int index = 3; fields >> field; ++index) {
    if (index == 14 || index == 15) ticks += std::stol(field);  // utime, stime
    if (index == 15) break;
  }
  return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

namespace {

long status_kb(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    // rfind at position 0 tests for a prefix; stol skips the blanks before the number and stops at
    // the unit, and a field that is never found gives -1.
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  }
  return -1;
}

}  // namespace

long resident_kb(pid_t pid) { return status_kb(pid, "VmRSS:"); }

long peak_resident_kb(pid_t pid) { return status_kb(pid, "VmHWM:"); }

}  // namespace tavrin::testing
