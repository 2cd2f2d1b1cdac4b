#pragma once

#include "app/settings_model.h"
#include "channels/serial/serial_channel.h"
#include "channels/serial/serial_control_lines.h"
#include "core/command_table.h"

namespace tavrin {

// The serial commands of the language: "{TX_SERIAL[", "{TX_SERIALX[", the
// control-line switches and pulses, "{SERIAL_TIMEOUT[", "{SERIALINIT[" and
// "{SERIALPORTNUMBER[".
void register_serial_commands(CommandTable& commands, SettingsModel& settings,
                              SerialChannel& channel, SerialControlLines& lines);

}  // namespace tavrin
