#include "app/configuration_sets.h"

#include <algorithm>

#include "app/config_text.h"
#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

constexpr char kKeyMark = static_cast<char>(254);
constexpr size_t kKeyGap = 100;
// A set file is copied under this name beside its target, then renamed over it.
constexpr const char* kCopySuffix = ".choosing";

bool starts_with_upper(const std::string& name, const std::string& prefix) {
  return to_upper(name).starts_with(prefix);
}

std::string first_line(const std::string& bytes) {
  const std::vector<std::string> lines = split_config_lines(bytes);
  return lines.empty() ? std::string() : lines[0];
}

// Sorted as a list shows names: letters in either case side by side.
bool listed_before(const ConfigurationSetEntry& a, const ConfigurationSetEntry& b) {
  const std::string upper_a = to_upper(a.text());
  const std::string upper_b = to_upper(b.text());
  return upper_a != upper_b ? upper_a < upper_b : a.text() < b.text();
}

}  // namespace

std::string ConfigurationSetEntry::text() const {
  return display_name + std::string(kKeyGap, ' ') + kKeyMark + key;
}

ConfigurationSetEntry ConfigurationSetEntry::from_text(const std::string& text) {
  const std::string mark(1, kKeyMark);
  return {trim_blanks(STR_FIELD(text, mark, 1)), to_upper(trim_blanks(STR_FIELD(text, mark, 2)))};
}

std::string configuration_set_key(const std::string& file_name) {
  return to_upper(trim_blanks(STR_FIELD(file_name, "_", 2)));
}

ConfigurationSets::ConfigurationSets(Configuration& configuration, SettingsModel& settings,
                                     ConfigurationSetsView& view, TraceLog& trace)
    : configuration_(configuration), settings_(settings), view_(view), trace_(trace) {}

std::string ConfigurationSets::path_of(const std::string& name) const {
  return configuration_.directory() + "/" + name;
}

// Files only: a directory or anything else that is not a plain file is no set file.
std::vector<std::string> ConfigurationSets::set_files() const {
  std::vector<std::string> names;
  const FileSystem& files = configuration_.files();
  for (const std::string& name : files.list(configuration_.directory())) {
    if (starts_with_upper(name, kPrefix) && files.stamp(path_of(name))) names.push_back(name);
  }
  return names;
}

void ConfigurationSets::refresh() {
  if (set_files().empty()) {
    view_.show_list(false);
    return;
  }
  if (!view_.list_shown()) {
    const auto bytes = configuration_.files().read(configuration_.file_path(kActiveSetFile));
    const std::string chosen = bytes ? trim_blanks(first_line(*bytes)) : std::string();
    if (!chosen.empty() && chosen != view_.list_text()) view_.set_list_text(chosen);
  }
  view_.show_list(true);
}

std::string ConfigurationSets::display_name(const std::string& key) const {
  const std::string name = std::string(kPrefix) + key + "_" + kActiveSetFile;
  const auto bytes = configuration_.files().read(configuration_.file_path(name));
  return bytes ? first_line(*bytes) : key;
}

void ConfigurationSets::fill() {
  std::vector<ConfigurationSetEntry> entries;
  for (const std::string& name : set_files()) {
    const std::string key = configuration_set_key(name);
    const bool listed = std::any_of(entries.begin(), entries.end(),
                                    [&](const ConfigurationSetEntry& e) { return e.key == key; });
    if (!listed) entries.push_back({display_name(key), key});
  }
  std::sort(entries.begin(), entries.end(), listed_before);
  view_.set_entries(entries);
}

void ConfigurationSets::choose(const std::string& entry_text) {
  const ConfigurationSetEntry entry = ConfigurationSetEntry::from_text(entry_text);
  view_.set_list_text(entry.display_name);
  if (entry.key.empty()) return;

  // The buttons section refresh removes the on-screen buttons and saves their empty file; the
  // set's GENERAL.CFG switches the section on again.
  settings_.set_on("SW_ENABLE_VKB", false);
  settings_.refresh_sections();

  FileSystem& files = configuration_.files();
  const std::string active_set = configuration_.file_path(kActiveSetFile);
  if (files.exists(active_set)) files.remove(active_set);

  const std::string prefix = std::string(kPrefix) + entry.key + "_";
  for (const std::string& name : set_files()) {
    if (!starts_with_upper(name, prefix)) continue;
    const std::string target = to_upper(name).substr(prefix.size());
    if (target.empty() || target == Configuration::kPasswordTag) continue;
    copy_into_place(name, target);
  }
  if (!files.exists(configuration_.file_path(kActiveSetFile))) {
    files.write(path_of(kActiveSetFile), join_config_lines({entry.key}));
  }

  configuration_.reload_check();
  view_.focus_main_picture();
  configuration_.save();
}

// The copy is written whole beside the active file and renamed over it, so a copy that fails
// leaves the active file as it was.
void ConfigurationSets::copy_into_place(const std::string& set_file, const std::string& target) {
  FileSystem& files = configuration_.files();
  const std::string source = path_of(set_file);
  // An active file that exists in another letter case is the one replaced.
  const std::string destination = configuration_.file_path(target);
  const std::string temporary = destination + kCopySuffix;
  const std::optional<std::string> bytes = files.read(source);
  const std::optional<FileStamp> stamp = files.stamp(source);
  std::string failure;
  if (!bytes || !stamp) {
    failure = "cannot be read";
  } else if (!files.write(temporary, *bytes) ||
             !files.set_modified(temporary, stamp->modified_ns) ||
             !files.rename(temporary, destination)) {
    failure = files.error_text();
    files.remove(temporary);
  }
  if (!failure.empty()) {
    trace_.write("set file " + set_file + " not copied to " + target + ": " + failure, "CFG:");
  }
}

}  // namespace tavrin
