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

// The drive root: TAVRIN_ROOT when set, else ~/.local/share/tavrin.
std::string drive_root_from(const char* tavrin_root, const char* home);

}  // namespace tavrin
