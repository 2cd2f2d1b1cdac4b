#pragma once

#include <string>

namespace tavrin {

// Windows-style paths of settings and commands on this system: a path that
// starts with a drive letter and a colon lies below the drive root, and
// backslashes separate directories.
class DrivePaths {
 public:
  explicit DrivePaths(std::string drive_root) : root_(std::move(drive_root)) {}

  const std::string& root() const { return root_; }
  std::string native(const std::string& path) const;

 private:
  std::string root_;
};

// The drive root: TAVRIN_ROOT when set, else tavrin in the user's data folder
// ($XDG_DATA_HOME, or ~/.local/share).
std::string drive_root_from(const char* tavrin_root, const char* xdg_data_home, const char* home);

}  // namespace tavrin
