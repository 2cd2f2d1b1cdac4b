#pragma once

#include "core/line_text.h"

namespace tavrin {

// Expands every "{ASCII:n}" escape, as if each pass restarted at the first
// character: an escape that produces "{" or ":" can join the text around it
// into a new escape, and an escape whose code is outside 0 to 255 stops the
// expansion there, leaving it and everything after it as it is. One pass over
// the text, so a long line of escapes costs no more than its length.
// A produced character is outside data when any character of its escape was.
void expand_ascii_escapes(LineText& text);

}  // namespace tavrin
