#pragma once

#include "settings/settings_model.h"

namespace tavrin {

// The main window's section refresh: each section whose enable switch is off
// has the settings reset that keep its channel closed (no port, no listening
// socket, no file, no typing, no plugin link); the plugin section, when on,
// gets the local plugin address if it has none. Run by the click of every
// enable switch, at start-up and at the end of every load (never while
// a load runs).
void refresh_sections(SettingsModel& settings);

// Makes it the settings model's section refresh.
void connect_section_refresh(SettingsModel& settings);

}  // namespace tavrin
