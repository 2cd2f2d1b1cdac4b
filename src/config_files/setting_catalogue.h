#pragma once

#include "settings/settings_model.h"

namespace tavrin {

// Defines every setting of the main window: the one table that gives each field of the settings
// sections its stored control name, with the struct's initial value as its window default.
void define_settings(SettingsModel& model);

}  // namespace tavrin
