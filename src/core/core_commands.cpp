#include "core/core_commands.h"

#include "core/line_core.h"
#include "core/placeholders.h"
#include "core/text_functions.h"

namespace tavrin {

Registrations register_core_commands(LineCore& core) {
  Registrations registered = register_placeholders(core);
  registered += register_text_functions(core);
  registered += core.commands.add("{TX_LSTCMD[", [](CommandCall& call) {
    call.line().last_command_override = call.argument_line_text();
    call.trace();
    call.remove();
  });
  return registered;
}

}  // namespace tavrin
