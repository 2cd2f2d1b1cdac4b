#pragma once

#include <cctype>
#include <string>

namespace tavrin {

// The version the program shows (AFF_VERSION).
inline constexpr const char* kProgramVersion = "V7.0K";

// The same version as the package and --version write it: "V7.0K" is 7.0k.
inline std::string package_version() {
  std::string version = kProgramVersion + 1;
  for (char& c : version) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return version;
}

}  // namespace tavrin
