#include "wiring/configuration_sets_wiring.h"

namespace tavrin {

ConfigurationSetsWiring::ConfigurationSetsWiring(Application& app, LineCore& core,
                                                 DesktopWindows& windows)
    : configuration_(app.configuration()),
      list_(*windows.window().findChild<ConfigurationSetList*>("LST_MULTI_CFG")),
      sets_(app.configuration(), app.settings(), list_, core.trace) {
  list_.dropping_down = [this] { sets_.fill(); };
  list_.chosen = [this](const std::string& entry) { sets_.choose(entry); };
  configuration_.hooks.refresh_configuration_sets = [this, &windows] {
    if (windows.window().window_shown()) sets_.refresh();
  };
}

ConfigurationSetsWiring::~ConfigurationSetsWiring() {
  configuration_.hooks.refresh_configuration_sets = nullptr;
  list_.dropping_down = nullptr;
  list_.chosen = nullptr;
}

}  // namespace tavrin
