/*
 * Registers the placeholders and text functions, then "{TX_LSTCMD[", which stores its argument,
 * marks included, as the line's last-command override.
 */
#include "core/core_commands.h"

#include "core/line_core.h"
#include "core/placeholders.h"
#include "core/text_functions.h"

namespace tavrin {

void register_core_commands(LineCore& core) {
  register_placeholders(core);
  register_text_functions(core);
  core.commands.add("{TX_LSTCMD[", [](CommandCall& call) {
    call.line().last_command_override = call.argument_line_text();
    call.trace();
    call.remove();
  });
}

}  // namespace tavrin
