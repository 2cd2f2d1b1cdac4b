#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "core/line_processor.h"

namespace tavrin {

// The filter tool: each line of the input (split at line feeds) goes through
// the line processor from the given source, and its final text is written
// to the output followed by one line feed.
void run_filter(std::istream& input, std::ostream& output, LineProcessor& processor, Source source);

}  // namespace tavrin
