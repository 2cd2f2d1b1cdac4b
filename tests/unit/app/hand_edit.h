#pragma once

#include <string>

#include "config_files/config_text.h"
#include "config_files/configuration.h"
#include "config_files/general_cfg.h"
#include "fake_file_system.h"
#include "settings/setting_sections.h"
#include "settings/settings_model.h"
#include "virtual_event_loop.h"

namespace tavrin::testing {

// Edits the prefix of GENERAL.CFG in the configuration's folder as a user would by hand and
// lets the reload check's period pass; whether the edit was loaded.
inline bool hand_edit_is_loaded(const Configuration& config, FakeFileSystem& files,
                                VirtualEventLoop& loop, SettingsModel& model) {
  const std::string edited = "edited by hand";
  std::vector<std::string> general = general_cfg_lines(model);
  general[3] = edited;  // the prefix
  files.put(config.directory() + "/GENERAL.CFG", join_config_lines(general));
  loop.advance(Configuration::kReloadCheckMs / 1000.0);
  return model.get(&ProcessingSection::prefix) == edited;
}

}  // namespace tavrin::testing
