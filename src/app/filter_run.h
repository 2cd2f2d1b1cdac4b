#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "app/stream_encoding.h"
#include "core/line_processor.h"

namespace tavrin {

// The filter tool: each line of the input (split at line feeds) goes through
// the line processor from the given source, and its final text is written
// to the output followed by one line feed, both in the streams' encoding.
// A line that waits (APP's wait, typing) is finished by `run_until_idle`,
// which runs the event loop until the processor is idle, before the next
// line is read.
void run_filter(std::istream& input, std::ostream& output, const StreamEncoding& encoding,
                LineProcessor& processor, TraceLog& trace, Source source,
                const std::function<void()>& run_until_idle);

}  // namespace tavrin
