#pragma once

#include <string>
#include <vector>

#include "settings/settings_model.h"

namespace tavrin {

// GENERAL.CFG: the 45 lines of settings, one per line.
inline constexpr int kGeneralCfgLines = 45;

// Applies the lines of a GENERAL.CFG to the model. A missing line takes the
// line's preset, or when it has none the text of the line before it.
void load_general_cfg(const std::vector<std::string>& lines, SettingsModel& model);
std::vector<std::string> general_cfg_lines(const SettingsModel& model);

}  // namespace tavrin
