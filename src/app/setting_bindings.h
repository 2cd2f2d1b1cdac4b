#pragma once

#include "core/line_core.h"
#include "desktop/keyboard_settings.h"
#include "settings/settings_model.h"

namespace tavrin {

// Change actions that keep the typed settings the line processor and the key
// sender read in step with the model, and copies the model's current values
// into them once.
[[nodiscard]] Registrations bind_core_settings(SettingsModel& model, LineCore& core);
[[nodiscard]] Registrations bind_keyboard_settings(SettingsModel& model,
                                                   KeyboardSettings& keyboard);

}  // namespace tavrin
