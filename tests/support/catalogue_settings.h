#pragma once

#include "config_files/setting_catalogue.h"
#include "settings/settings_model.h"

namespace tavrin::testing {

// A settings model with every setting of the catalogue, as the application has it.
struct CatalogueSettings : SettingsModel {
  CatalogueSettings() { define_settings(*this); }
};

}  // namespace tavrin::testing
