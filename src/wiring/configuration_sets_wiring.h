#pragma once

#include "config_files/configuration_sets.h"
#include "ui/configuration_set_list.h"
#include "ui/desktop_windows.h"

namespace tavrin {

// The configuration sets of the desktop window: the list LST_MULTI_CFG is
// refreshed by the reload check while the window is shown, and once by
// refresh() at the end of start-up.
class ConfigurationSetsWiring {
 public:
  ConfigurationSetsWiring(Application& app, LineCore& core, DesktopWindows& windows);
  ~ConfigurationSetsWiring();
  ConfigurationSetsWiring(const ConfigurationSetsWiring&) = delete;
  ConfigurationSetsWiring& operator=(const ConfigurationSetsWiring&) = delete;

  void refresh() { sets_.refresh(); }

 private:
  Configuration& configuration_;
  ConfigurationSetList& list_;
  ConfigurationSets sets_;
};

}  // namespace tavrin
