#pragma once

#include <QString>
#include <string>

namespace tavrin {

// How an entry of the filter tables reads in a list or a tool tip: control
// characters as the escapes the operator writes ("{ASCII:13}"), and a very long
// text cut short with its length, so that a 1 MiB entry stays quick to draw.
// The entry itself is never changed.
QString shown_entry(const std::string& entry, int longest = 300);

// A trace line in a list: one row on the screen, each control character shown
// by its picture ("␍" for CR).
QString shown_trace_line(const std::string& line);

}  // namespace tavrin
