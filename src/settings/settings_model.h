#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "base/registration.h"
#include "settings/setting_field.h"
#include "settings/setting_sections.h"

namespace tavrin {

// Every setting of the main window, with its window default and its change actions. Logic reaches
// a setting through its field handle (&SerialSection::port) or a whole section as its struct;
// the files, the skins and the window's controls reach it by its stored control name ("INP_PREFIX",
// "SW_OUTPUT(3)"), which the catalogue gives each field. Values are held as the text stored and
// shown; a switch is on for a non-zero number or "True". Setting a value runs the actions exactly
// as a user change would, also during a load; only the section refresh waits while a load runs.
class SettingsModel {
 public:
  using Action = std::function<void()>;

  SettingsModel() = default;
  SettingsModel(const SettingsModel&) = delete;
  SettingsModel& operator=(const SettingsModel&) = delete;

  // A setting known only by its control name, with its default.
  void define(const std::string& control, const std::string& default_value);
  // A setting of a section: its control name, with the struct's initial value as its default.
  template <class Section, class Value>
  void define(const std::string& control, Value Section::*member);
  // Option buttons: selecting one ("True") clears the others of its group. The one whose
  // default is on is selected.
  void define_option_group(const std::vector<std::string>& controls);

  // Typed access for logic.
  template <class Section>
  const std::string& get(std::string Section::*member) const {
    return stored(control_of(member));
  }
  template <class Section>
  bool get(bool Section::*member) const {
    return stored_on(control_of(member));
  }
  template <class Section>
  void set(std::string Section::*member, const std::string& value) {
    store(control_of(member), value);
  }
  template <class Section>
  void set(bool Section::*member, bool on) {
    store_on(control_of(member), on);
  }
  // A text given to a switch would turn it on whatever it says.
  template <class Section>
  void set(bool Section::*member, const char* text) = delete;
  // The section's settings as they are now.
  template <class Section>
  Section read() const;
  // Runs the change actions of a setting again with its current value.
  void rerun(const SettingField& field) { rerun_stored(control_of(field)); }
  // The action runs after every change of the setting until the handle is gone.
  Registration add_action(const SettingField& field, Action action) {
    return add_stored_action(control_of(field), std::move(action));
  }
  // A change action that a load holds back: it runs at once outside a load,
  // and once at the end of a load that changed any of the settings, unless
  // the section refresh ran it already. So a port or a listening socket is
  // opened once, with the final settings, and only for a section that is on.
  [[nodiscard]] Registrations add_held_action(const std::vector<SettingField>& fields,
                                              Action action);
  // The stored control name of a field, for trace labels and the window's controls.
  const std::string& control_of(const SettingField& field) const;

  // Access by control name, for the stored files, the skins and the window's controls. A name
  // that was never defined stops a build with assertions; otherwise it reads as empty and a
  // change to it is ignored, so a stray name never creates a setting.
  const std::string& stored(const std::string& control) const;
  bool stored_on(const std::string& control) const;
  void store(const std::string& control, const std::string& value);
  void store_on(const std::string& control, bool on);
  Registration add_stored_action(const std::string& control, Action action);

  bool loading() const { return loading_; }
  void set_loading(bool loading) { loading_ = loading; }
  // The end of a load: loading() cleared, the section refresh, then the
  // held actions whose settings the load changed.
  void finish_loading();
  void set_section_refresh(Action refresh) { section_refresh_ = std::move(refresh); }
  // The main window's section refresh; held back while a load runs.
  void refresh_sections() const;

 private:
  void unknown_name(const std::string& name) const;

  struct Setting {
    std::string value;
    std::vector<std::pair<unsigned long, Action>> actions;  // by registration number
    int option_group = -1;
  };
  // A member of a section and its control name; fill copies the held text into a section struct.
  struct Field {
    SettingField member;
    std::string control;
    std::type_index section;
    std::function<void(void* section, const std::string& text)> fill;
  };
  static bool text_is_on(const std::string& text);
  void rerun_stored(const std::string& control);
  [[nodiscard]] Registrations add_held_stored_action(const std::vector<std::string>& controls,
                                                     Action action);

  std::map<std::string, Setting> values_;
  std::vector<Field> fields_;
  std::vector<std::vector<std::string>> option_groups_;
  bool loading_ = false;
  Action section_refresh_;
  // Of the held actions, by registration number.
  std::vector<std::pair<unsigned long, Action>> load_end_actions_;
  unsigned long next_action_id_ = 0;
  RegistryLifetime lifetime_;
};

template <class Section, class Value>
void SettingsModel::define(const std::string& control, Value Section::*member) {
  static_assert(std::is_same_v<Value, std::string> || std::is_same_v<Value, bool>,
                "a setting is a text or a switch");
  const Value initial = Section{}.*member;
  if constexpr (std::is_same_v<Value, bool>) {
    define(control, initial ? "1" : "0");
  } else {
    define(control, initial);
  }
  fields_.push_back(
      {member, control, typeid(Section), [member](void* section, const std::string& text) {
         if constexpr (std::is_same_v<Value, bool>) {
           static_cast<Section*>(section)->*member = text_is_on(text);
         } else {
           static_cast<Section*>(section)->*member = text;
         }
       }});
}

template <class Section>
Section SettingsModel::read() const {
  Section section;
  for (const Field& field : fields_) {
    if (field.section == typeid(Section)) field.fill(&section, stored(field.control));
  }
  return section;
}

}  // namespace tavrin
