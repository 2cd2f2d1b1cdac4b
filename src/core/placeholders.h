#pragma once

namespace tavrin {

struct LineCore;

// Registers the commands that put a value in their own place: input boxes and
// answers, prefix and suffix, clipboard, date and time.
void register_placeholders(LineCore& core);

}  // namespace tavrin
