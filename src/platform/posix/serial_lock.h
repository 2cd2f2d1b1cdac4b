#pragma once

#include <optional>
#include <string>

namespace tavrin {

// Who holds a serial device by its lock file ("LCK..ttyUSB0" in /var/lock or one of the other
// usual lock folders, the holder's process id on its first line): "pid 1234, minicom", or
// nothing when no lock file names a running process.
std::optional<std::string> serial_lock_holder(const std::string& device);

}  // namespace tavrin
