/*
 * Maps Windows-style paths onto this system and picks the drive root from environment values. With
 * root /r, "C:\A\b" becomes /r/A/b and "C:" alone becomes /r; a path without a drive only has its
 * backslashes turned.
 */
#include "base/drive_paths.h"

#include <cctype>

namespace tavrin {

std::string DrivePaths::native(const std::string& path) const {
  std::string result = path;
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  const bool has_drive =
      result.size() >= 2 && std::isalpha(static_cast<unsigned char>(result[0])) && result[1] == ':';
  if (!has_drive) return result;
  std::string rest = result.substr(2);
  while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
  return rest.empty() ? root_ : root_ + "/" + rest;
}

std::string drive_root_from(const char* tavrin_root, const char* xdg_data_home, const char* home) {
  if (tavrin_root != nullptr && *tavrin_root != '\0') return tavrin_root;
  // A relative XDG_DATA_HOME is invalid and ignored.
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/') {
    return std::string(xdg_data_home) + "/tavrin";
  }
  return std::string(home != nullptr ? home : ".") + "/.local/share/tavrin";
}

}  // namespace tavrin
