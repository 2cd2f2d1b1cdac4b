#pragma once

#include "settings/settings_model.h"
#include "core/line_core.h"
#include "keyboard/keyboard_settings.h"

namespace tavrin {

// Change actions that keep the typed settings the line processor and the key
// sender read in step with the model, and copies the model's current values
// into them once.
void bind_core_settings(SettingsModel& model, LineCore& core);
void bind_keyboard_settings(SettingsModel& model, KeyboardSettings& keyboard);

}  // namespace tavrin
