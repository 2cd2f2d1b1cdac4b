#pragma once

namespace tavrin {

struct LineCore;

// Registers every command the core owns: the placeholders, the text functions and "{TX_LSTCMD[".
void register_core_commands(LineCore& core);

}  // namespace tavrin
