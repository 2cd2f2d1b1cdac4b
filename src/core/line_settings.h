#pragma once

#include <string>
#include <vector>

#include "core/watched_list.h"

namespace tavrin {

// One entry of LST_TOUCHES(0) and LST_TOUCHES(1).
struct FilterRule {
  std::string pattern;
  std::string replacement;
  bool operator==(const FilterRule&) const = default;
};

// What the line processor reads from the operator's configuration.
struct LineSettings {
  WatchedList<FilterRule> rules;
  WatchedList<std::string> removal_codes;  // LST_REMOVE_CAR, decimal codes as texts
  std::string prefix;                      // INP_PREFIX
  std::string suffix;                      // INP_SUFFIX
  std::string target_window;               // INP_TARGET_WIN
  std::string separator = ",";             // caption of AFF_SEP
};

}  // namespace tavrin
