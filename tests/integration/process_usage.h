#pragma once

#include <sys/types.h>

namespace tavrin::testing {

// Processor time (user and system) a process has used so far, in seconds.
double cpu_seconds(pid_t pid);
// The resident memory of a process, in kB.
long resident_kb(pid_t pid);
// The most resident memory the process has had, in kB.
long peak_resident_kb(pid_t pid);

}  // namespace tavrin::testing
