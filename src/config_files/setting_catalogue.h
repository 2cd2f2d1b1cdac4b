#pragma once

#include "settings/settings_model.h"

namespace tavrin {

// The built-in password, caption of AFF_PASSWORD.
inline constexpr const char* kBuiltInPassword = "open.settings.panel.ok";

// Defines every setting of the main window with its window default: the
// values in force when no configuration file exists.
void define_settings(SettingsModel& model);

}  // namespace tavrin
