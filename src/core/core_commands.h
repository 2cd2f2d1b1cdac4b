#pragma once

#include "base/registration.h"

namespace tavrin {

struct LineCore;

// Registers every command the core owns: the placeholders, the text functions and "{TX_LSTCMD[".
[[nodiscard]] Registrations register_core_commands(LineCore& core);

}  // namespace tavrin
