#include "settings/settings_model.h"

#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

void SettingsModel::define(const std::string& name, const std::string& default_value) {
  values_[name].value = default_value;
}

void SettingsModel::define_option_group(const std::vector<std::string>& names,
                                        const std::string& selected) {
  const int group = static_cast<int>(option_groups_.size());
  option_groups_.push_back(names);
  for (const std::string& name : names) {
    Setting& setting = values_[name];
    setting.value = name == selected ? "True" : "False";
    setting.option_group = group;
  }
}

const std::string& SettingsModel::get(const std::string& name) const {
  static const std::string kNone;
  const auto found = values_.find(name);
  return found == values_.end() ? kNone : found->second.value;
}

bool SettingsModel::is_on(const std::string& name) const {
  const std::string& value = get(name);
  return to_upper(trim_blanks(value)) == "TRUE" || read_number(value) != 0;
}

void SettingsModel::set(const std::string& name, const std::string& value) {
  const auto found = values_.find(name);
  if (found == values_.end()) return;
  Setting& setting = found->second;
  setting.value = value;
  if (setting.option_group >= 0 && is_on(name)) {
    for (const std::string& other : option_groups_[setting.option_group]) {
      if (other != name) values_[other].value = "False";
    }
  }
  rerun(name);
}

void SettingsModel::set_on(const std::string& name, bool on) {
  const auto found = values_.find(name);
  if (found == values_.end()) return;
  if (found->second.option_group >= 0) {
    set(name, on ? "True" : "False");
  } else {
    set(name, on ? "1" : "0");
  }
}

void SettingsModel::rerun(const std::string& name) {
  const auto found = values_.find(name);
  if (found == values_.end()) return;
  // Copied: an action may add actions to the same setting.
  const std::vector<Action> actions = found->second.actions;
  for (const Action& action : actions) action();
}

void SettingsModel::add_action(const std::string& name, Action action) {
  const auto found = values_.find(name);
  if (found != values_.end()) found->second.actions.push_back(std::move(action));
}

void SettingsModel::refresh_sections() const {
  if (!loading_ && section_refresh_) section_refresh_();
}

void SettingsModel::add_held_action(const std::vector<std::string>& names, Action action) {
  auto held = std::make_shared<bool>(false);
  auto run = [this, held, action] {
    if (loading_) {
      *held = true;
      return;
    }
    *held = false;
    action();
  };
  for (const std::string& name : names) add_action(name, run);
  load_end_actions_.push_back([held, action] {
    if (!*held) return;
    *held = false;
    action();
  });
}

void SettingsModel::finish_loading() {
  loading_ = false;
  refresh_sections();
  // Copied: an action may add actions.
  const std::vector<Action> actions = load_end_actions_;
  for (const Action& action : actions) action();
}

std::vector<std::string> SettingsModel::names() const {
  std::vector<std::string> result;
  for (const auto& [name, setting] : values_) result.push_back(name);
  return result;
}

}  // namespace tavrin
