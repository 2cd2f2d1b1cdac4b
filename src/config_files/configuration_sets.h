#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config_files/configuration.h"
#include "core/trace_log.h"

namespace tavrin {

// One entry of the list LST_MULTI_CFG: a set's display name and its key.
struct ConfigurationSetEntry {
  std::string display_name;
  std::string key;
  // The entry as the list holds it: the display name, 100 blanks that keep the
  // key out of view, the character of code 254 and the key.
  std::string text() const;
  // Field 1 of an entry text at the code-254 character, trimmed, and field 2,
  // trimmed and in capitals.
  static ConfigurationSetEntry from_text(const std::string& text);
};

// What the configuration sets ask of the list LST_MULTI_CFG on the screen.
class ConfigurationSetsView {
 public:
  virtual ~ConfigurationSetsView() = default;
  virtual bool list_shown() const = 0;
  virtual void show_list(bool shown) = 0;
  virtual std::string list_text() const = 0;
  virtual void set_list_text(const std::string& text) = 0;
  // Replaces the entries; they come sorted.
  virtual void set_entries(const std::vector<ConfigurationSetEntry>& entries) = 0;
  virtual void focus_main_picture() = 0;  // FR_MAIN
};

// Complete alternative configurations kept beside the active one: every file
// "CFGB_" key "_" name of the configuration directory belongs to the set of
// that key. Choosing a set copies its files over the active ones and reloads.
class ConfigurationSets {
 public:
  static constexpr const char* kActiveSetFile = "CFGLISTBOX.TXT";
  static constexpr const char* kPrefix = "CFGB_";

  ConfigurationSets(Configuration& configuration, SettingsModel& settings,
                    ConfigurationSetsView& view, TraceLog& trace);

  // At the end of start-up and by the reload check while the window is shown:
  // the list is shown exactly while set files exist.
  void refresh();
  // The drop-down: one entry per set, in the order of their names.
  void fill();
  // A click on an entry.
  void choose(const std::string& entry_text);

 private:
  std::vector<std::string> set_files() const;
  std::string display_name(const std::string& key) const;
  std::optional<std::string> stage(const std::string& set_file, const std::string& target);
  bool stage_bytes(const std::string& bytes, std::optional<int64_t> modified_ns,
                   const std::string& active);
  void put_in_place(const std::vector<std::string>& staged);
  static std::string base_name(const std::string& path);
  std::string path_of(const std::string& name) const;

  Configuration& configuration_;
  SettingsModel& settings_;
  ConfigurationSetsView& view_;
  TraceLog& trace_;
};

// The key of a set file name: its second "_"-separated field, trimmed, in capitals.
std::string configuration_set_key(const std::string& file_name);

}  // namespace tavrin
