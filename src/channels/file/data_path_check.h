#pragma once

#include <string>

#include "core/line_text.h"

namespace tavrin {

class DrivePaths;

// What received data may contribute to the path of a file command: file names,
// never a drive, a separator, "." or "..", and with `wildcards_allowed` false
// no "*" or "?". A path with any received part never leads into the protected
// folder (the configuration folders) or below it.
struct DataPathRules {
  const DrivePaths& drive;
  std::string protected_folder;  // native; empty protects nothing
  bool wildcards_allowed = true;
};

// Why the path may not be used, or empty when it may.
std::string data_path_refusal(const LineText& path, const DataPathRules& rules);

}  // namespace tavrin
