#pragma once

#include "settings/settings_model.h"
#include "channels/serial/serial_channel.h"
#include "channels/serial/serial_control_lines.h"
#include "channels/serial/serial_init_file.h"
#include "core/command_table.h"

namespace tavrin {

// The serial commands of the language: "{TX_SERIAL[", "{TX_SERIALX[", the
// control-line switches and pulses, "{SERIAL_TIMEOUT[", "{SERIALINIT[" and
// "{SERIALPORTNUMBER[", and "{SER_NB_INIT}" that puts the initialisation counter in place.
void register_serial_commands(CommandTable& commands, SettingsModel& settings,
                              SerialChannel& channel, SerialControlLines& lines,
                              SerialInitFile& init_file);

}  // namespace tavrin
