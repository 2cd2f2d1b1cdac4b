#pragma once

#include <string>
#include <vector>

#include "core/line_run.h"
#include "core/line_settings.h"

namespace tavrin {

class TraceLog;

// Applies every rule of the search table in order, each to the result of the
// one before; there is no stop at the first match.
void apply_search_table(LineRun& run, const std::vector<FilterRule>& rules, TraceLog& trace);

}  // namespace tavrin
