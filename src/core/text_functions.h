#pragma once

#include "base/registration.h"

namespace tavrin {

struct LineCore;

// Registers the value commands that compute a text from their arguments:
// substrings and fields, arithmetic with number formats, base conversions and
// the card and fingerprint decoders.
[[nodiscard]] Registrations register_text_functions(LineCore& core);

}  // namespace tavrin
