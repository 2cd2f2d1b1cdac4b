#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/registration.h"

namespace tavrin {

// Every setting of the main window, held as text under its control name
// ("INP_PREFIX", "SW_OUTPUT(3)"), with its window default and its change
// actions. Setting a value runs the actions exactly as a user change would,
// also during a load; only the section refresh waits while LOADING_CFG is set.
class SettingsModel {
 public:
  using Action = std::function<void()>;

  SettingsModel() = default;
  SettingsModel(const SettingsModel&) = delete;
  SettingsModel& operator=(const SettingsModel&) = delete;

  void define(const std::string& name, const std::string& default_value);
  // Option buttons: selecting one ("True") clears the others of its group.
  void define_option_group(const std::vector<std::string>& names, const std::string& selected);

  bool has(const std::string& name) const { return values_.contains(name); }
  // A name that was never defined stops a build with assertions; otherwise it reads as empty.
  const std::string& get(const std::string& name) const;
  // A check box or option: a non-zero number or "True".
  bool is_on(const std::string& name) const;

  // Unknown names stop a build with assertions; otherwise they are ignored, so a stray name never
  // creates a setting.
  void set(const std::string& name, const std::string& value);
  void set_on(const std::string& name, bool on);
  // Runs the change actions of a setting again with its current value.
  void rerun(const std::string& name);
  // The action runs after every change of the setting until the handle is gone.
  Registration add_action(const std::string& name, Action action);

  bool LOADING_CFG() const { return loading_; }
  void set_loading(bool loading) { loading_ = loading; }
  // The end of a load: LOADING_CFG cleared, the section refresh, then the
  // held actions whose settings the load changed.
  void finish_loading();
  // A change action that a load holds back: it runs at once outside a load,
  // and once at the end of a load that changed any of the settings, unless
  // the section refresh ran it already. So a port or a listening socket is
  // opened once, with the final settings, and only for a section that is on.
  [[nodiscard]] Registrations add_held_action(const std::vector<std::string>& names, Action action);
  void set_section_refresh(Action refresh) { section_refresh_ = std::move(refresh); }
  // The main window's section refresh; held back while a load runs.
  void refresh_sections() const;

  std::vector<std::string> names() const;

 private:
  void unknown_name(const std::string& name) const;

  struct Setting {
    std::string value;
    std::vector<std::pair<unsigned long, Action>> actions;  // by registration number
    int option_group = -1;
  };

  std::map<std::string, Setting> values_;
  std::vector<std::vector<std::string>> option_groups_;
  bool loading_ = false;
  Action section_refresh_;
  // Of the held actions, by registration number.
  std::vector<std::pair<unsigned long, Action>> load_end_actions_;
  unsigned long next_action_id_ = 0;
  RegistryLifetime lifetime_;
};

}  // namespace tavrin
