#pragma once

namespace tavrin {

// The version the program shows (AFF_VERSION) and prints for --version.
inline constexpr const char* kProgramVersion = "V7.0K";

}  // namespace tavrin
