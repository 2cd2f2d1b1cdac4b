#pragma once

#include <string>

#include "base/task.h"
#include "core/line_run.h"

namespace tavrin {

class CommandTable;
class TraceLog;

// While the scan runs, braces it has passed over are written as these escapes
// so that later passes do not see them again.
inline const std::string kOpenBraceEscape = "\xFDP_OUV\xFD";
inline const std::string kCloseBraceEscape = "\xFDP_FER\xFD";
inline constexpr int kMaxScanPasses = 500;

// Finds the commands of the current text, innermost and leftmost first, and
// runs their handlers, waiting for those that wait; tokens that name no
// command are passed over.
Task scan_commands(LineRun& run, const CommandTable& commands, TraceLog& trace,
                   const std::string& separator);

// Turns the brace escapes at or after `from` back into braces.
void restore_brace_escapes(LineText& text, size_t from = 0);

}  // namespace tavrin
