#pragma once

#include "config_files/configuration.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "settings/settings_model.h"

namespace tavrin {

// The click of B_PASSWORD_EDIT: asks for a new configuration password and a
// new exit password. The exit password must differ from the configuration
// password and must not be a beginning of it, or typing the configuration
// password letter by letter would end the program on the way.
void change_passwords(SettingsModel& model, Configuration& configuration, InputBox& input,
                      MessageBox& messages);

}  // namespace tavrin
