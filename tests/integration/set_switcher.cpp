// Chooses the configuration sets A and B of $TAVRIN_ROOT/Velmora.CFG in turn,
// for ever, through the program's own set choice on the real file system: the
// set switch test kills it at random moments.
#include <cstdlib>
#include <iostream>

#include "base/drive_paths.h"
#include "config_files/configuration.h"
#include "config_files/configuration_sets.h"
#include "config_files/setting_catalogue.h"
#include "core/line_settings.h"
#include "core/trace_log.h"
#include "platform/posix/posix_file_system.h"
#include "settings/settings_model.h"
#include "virtual_event_loop.h"

namespace {

class NoView : public tavrin::ConfigurationSetsView {
 public:
  bool list_shown() const override { return true; }
  void show_list(bool) override {}
  std::string list_text() const override { return {}; }
  void set_list_text(const std::string&) override {}
  void set_entries(const std::vector<tavrin::ConfigurationSetEntry>&) override {}
  void focus_main_picture() override {}
};

}  // namespace

int main() {
  const char* root = std::getenv("TAVRIN_ROOT");
  if (root == nullptr) return 2;
  tavrin::testing::VirtualEventLoop loop;
  tavrin::PosixFileSystem files;
  tavrin::SettingsModel model;
  tavrin::define_settings(model);
  tavrin::LineSettings line_settings;
  tavrin::TraceLog trace;
  tavrin::Configuration config(model, line_settings, files, loop, tavrin::DrivePaths(root),
                               nullptr);
  config.load();
  config.set_save_gate(tavrin::Configuration::SaveGate::Open);
  NoView view;
  tavrin::ConfigurationSets sets(config, model, view, trace);
  std::cout << "switching" << std::endl;
  for (unsigned long turn = 0;; ++turn) {
    sets.choose(tavrin::ConfigurationSetEntry{"", turn % 2 == 0 ? "A" : "B"}.text());
  }
}
