/*
 * Keeps every setting as stored text in a map by control name, together with its change actions in
 * registration order, its option group index and, for a section member, a catalogue entry used for
 * field look-ups and for read(). Every write goes through store, which clears the rest of an
 * option group when a member turns on and then runs that setting's actions. Held actions wrap an
 * action so that during a load a change only marks it, and finish_loading runs each marked one
 * once, after the section refresh. Registrations remove actions by id through handles tied to
 * lifetime_.
 */
#include "settings/settings_model.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

void SettingsModel::define(const std::string& name, const std::string& default_value) {
  // Defining a name again resets only its value; its actions and option group stay.
  values_[name].value = default_value;
}

void SettingsModel::define_option_group(const std::vector<std::string>& controls) {
  const int group = static_cast<int>(option_groups_.size());
  option_groups_.push_back(controls);
  for (const std::string& control : controls) {
    Setting& setting = values_[control];
    // A member not yet defined is created here with an empty value; each member's value is
    // rewritten as True or False so that later writes compare alike.
    setting.value = text_is_on(setting.value) ? "True" : "False";
    setting.option_group = group;
  }
}

bool SettingsModel::text_is_on(const std::string& text) {
  // On for "True" in any case and with surrounding blanks, or for any text that read_number reads
  // as non-zero, such as "1".
  return to_upper(trim_blanks(text)) == "TRUE" || read_number(text) != 0;
}

// Every field the program uses is in the catalogue, so a missing one is a fault of the program:
// builds with assertions stop there.
const std::string& SettingsModel::control_of(const SettingField& field) const {
  // A static empty string gives callers a reference that is still valid after the call when
  // nothing is found.
  static const std::string kNone;
  // Linear search, with SettingField's == comparing type tags before member pointers.
  const auto found = std::find_if(fields_.begin(), fields_.end(),
                                  [&field](const Field& known) { return known.member == field; });
  if (found != fields_.end()) return found->control;
  unknown_name("(a field without a control name)");
  return kNone;
}

// Every name the program uses is defined, so an unknown one is a fault of its caller: builds with
// assertions (the tests) stop there. Without them it is ignored, and never creates a setting.
void SettingsModel::unknown_name([[maybe_unused]] const std::string& name) const {
#ifndef NDEBUG
  // Only in builds without NDEBUG; otherwise the caller goes on with its empty or ignored result.
  std::fprintf(stderr, "unknown setting name: %s\n", name.c_str());
  std::abort();
#endif
}

const std::string& SettingsModel::stored(const std::string& name) const {
  static const std::string kNone;
  const auto found = values_.find(name);
  if (found == values_.end()) {
    unknown_name(name);
    return kNone;
  }
  return found->second.value;
}

bool SettingsModel::stored_on(const std::string& name) const { return text_is_on(stored(name)); }

void SettingsModel::store(const std::string& name, const std::string& value) {
  const auto found = values_.find(name);
  if (found == values_.end()) return unknown_name(name);
  Setting& setting = found->second;
  setting.value = value;
  // Only a member that turns on clears its group; turning one off leaves the others alone, so a
  // group can have none on.
  if (setting.option_group >= 0 && text_is_on(value)) {
    // Only the named setting's actions run afterwards; the cleared members are written directly.
    for (const std::string& other : option_groups_[setting.option_group]) {
      if (other != name) values_[other].value = "False";
    }
  }
  rerun_stored(name);
}

void SettingsModel::store_on(const std::string& name, bool on) {
  const auto found = values_.find(name);
  if (found == values_.end()) return unknown_name(name);
  // Group members are stored as True or False, as define_option_group wrote them; other switches
  // are stored as 1 or 0, as define wrote their defaults.
  if (found->second.option_group >= 0) {
    store(name, on ? "True" : "False");
  } else {
    store(name, on ? "1" : "0");
  }
}

void SettingsModel::rerun_stored(const std::string& name) {
  const auto found = values_.find(name);
  if (found == values_.end()) return unknown_name(name);
  // An action may add or remove actions of the same setting: each one still registered when its
  // turn comes runs, from a copy that stays alive while it runs.
  std::vector<unsigned long> ids;
  // The ids are taken first and each is looked up again before it runs, because an action that
  // erases entries would invalidate iterators over the list.
  for (const auto& [id, action] : found->second.actions) ids.push_back(id);
  for (const unsigned long id : ids) {
    const auto& actions = found->second.actions;
    const auto entry = std::find_if(actions.begin(), actions.end(), [id](const auto& registered) {
      return registered.first == id;
    });
    if (entry == actions.end()) continue;
    const Action action = entry->second;
    action();
  }
}

Registration SettingsModel::add_stored_action(const std::string& name, Action action) {
  const auto found = values_.find(name);
  if (found == values_.end()) {
    unknown_name(name);
    return Registration();
  }
  // One counter numbers both stored and load-end actions, so an id never repeats across the two
  // lists.
  const unsigned long id = next_action_id_++;
  found->second.actions.emplace_back(id, std::move(action));
  // The handle erases by name and id; when the entry is already gone, erase_if finds nothing.
  return Registration(lifetime_.token(), [this, name, id] {
    std::erase_if(values_.at(name).actions,
                  [id](const auto& registered) { return registered.first == id; });
  });
}

void SettingsModel::refresh_sections() const {
  // finish_loading clears loading_ before calling here, so its refresh is not skipped.
  if (!loading_ && section_refresh_) section_refresh_();
}

Registrations SettingsModel::add_held_action(const std::vector<SettingField>& fields,
                                             Action action) {
  std::vector<std::string> controls;
  // Fields are turned into control names once, at registration.
  for (const SettingField& field : fields) controls.push_back(control_of(field));
  return add_held_stored_action(controls, std::move(action));
}

Registrations SettingsModel::add_held_stored_action(const std::vector<std::string>& names,
                                                    Action action) {
  // One flag is shared by the per-setting wrappers and the load-end entry; it marks that a load
  // changed one of the settings.
  auto held = std::make_shared<bool>(false);
  // During a load a change only marks the flag; outside a load the action runs at once and any
  // earlier mark is dropped.
  auto run = [this, held, action] {
    if (loading_) {
      *held = true;
      return;
    }
    *held = false;
    action();
  };
  Registrations registered;
  // The same wrapper is registered on every name, so changing three of the settings in one load
  // still gives one run at the end.
  for (const std::string& name : names) registered += add_stored_action(name, run);
  const unsigned long id = next_action_id_++;
  load_end_actions_.emplace_back(id, [held, action] {
    // The flag is also cleared by a run outside a load, for example one caused by a change the
    // section refresh made, so such an action does not run twice.
    if (!*held) return;
    *held = false;
    action();
  });
  // A second registration removes the load-end entry, so dropping the returned handles ends both
  // kinds of action.
  registered += Registration(lifetime_.token(), [this, id] {
    std::erase_if(load_end_actions_, [id](const auto& entry) { return entry.first == id; });
  });
  return registered;
}

void SettingsModel::finish_loading() {
  // loading_ goes false before the refresh, so changes the refresh makes run their actions at once
  // and clear the held flags.
  loading_ = false;
  refresh_sections();
  // Copied: an action may add or remove actions; a removed one does not run.
  const auto actions = load_end_actions_;
  for (const auto& [id, action] : actions) {
    const bool still_there =
        std::any_of(load_end_actions_.begin(), load_end_actions_.end(),
                    [id = id](const auto& entry) { return entry.first == id; });
    if (still_there) action();
  }
}

}  // namespace tavrin
