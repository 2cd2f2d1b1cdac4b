#include "config_files/configuration_sets.h"

#include <algorithm>

#include "config_files/config_text.h"
#include "config_files/interrupted_writes.h"
#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

constexpr char kKeyMark = static_cast<char>(254);
constexpr size_t kKeyGap = 100;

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
  return {trim_blanks(field_of(text, mark, 1)), to_upper(trim_blanks(field_of(text, mark, 2)))};
}

std::string configuration_set_key(const std::string& file_name) {
  return to_upper(trim_blanks(field_of(file_name, "_", 2)));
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
    const auto bytes = configuration_.read_file(configuration_.file_path(kActiveSetFile));
    const std::string chosen = bytes ? trim_blanks(first_line(*bytes)) : std::string();
    if (!chosen.empty() && chosen != view_.list_text()) view_.set_list_text(chosen);
  }
  view_.show_list(true);
}

std::string ConfigurationSets::display_name(const std::string& key) const {
  const std::string name = std::string(kPrefix) + key + "_" + kActiveSetFile;
  const auto bytes = configuration_.read_file(configuration_.file_path(name));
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
  settings_.set(&ProgramSection::buttons_enabled, false);
  settings_.refresh_sections();

  // Every file of the set is staged beside its target, then a mark listing them is written, and
  // only then are they renamed into place: a crash before the mark leaves the active files as
  // they were, one after it is finished by the next start. Either way they come from one set.
  std::vector<std::string> staged;
  const std::string prefix = std::string(kPrefix) + entry.key + "_";
  for (const std::string& name : set_files()) {
    if (!starts_with_upper(name, prefix)) continue;
    const std::string target = to_upper(name).substr(prefix.size());
    if (target.empty() || target == Configuration::kPasswordTag) continue;
    if (const std::optional<std::string> active = stage(name, target)) staged.push_back(*active);
  }
  const std::string active_set = base_name(configuration_.file_path(kActiveSetFile));
  if (std::find(staged.begin(), staged.end(), active_set) == staged.end() &&
      stage_bytes(join_config_lines({entry.key}), std::nullopt, active_set)) {
    staged.push_back(active_set);
  }
  put_in_place(staged);

  configuration_.reload_check();
  view_.focus_main_picture();
  configuration_.save();
}

std::string ConfigurationSets::base_name(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The set file written whole beside the active file it replaces (found in any letter case), with
// the set file's time; the active file's name, or nothing (traced) when it cannot be staged.
std::optional<std::string> ConfigurationSets::stage(const std::string& set_file,
                                                    const std::string& target) {
  FileSystem& files = configuration_.files();
  const std::string source = path_of(set_file);
  const std::string active = base_name(configuration_.file_path(target));
  const std::optional<std::string> bytes = configuration_.read_file(source);
  const std::optional<FileStamp> stamp = files.stamp(source);
  if (!bytes || !stamp) {
    trace_.write("set file " + set_file + " not copied to " + target + ": cannot be read", "CFG:");
    return std::nullopt;
  }
  if (!stage_bytes(*bytes, stamp->modified_ns, active)) {
    trace_.write("set file " + set_file + " not copied to " + target + ": " + files.error_text(),
                 "CFG:");
    return std::nullopt;
  }
  return active;
}

bool ConfigurationSets::stage_bytes(const std::string& bytes, std::optional<int64_t> modified_ns,
                                    const std::string& active) {
  FileSystem& files = configuration_.files();
  const std::string staged = path_of(active) + InterruptedWrites::kStaged;
  if (files.write(staged, bytes) && (!modified_ns || files.set_modified(staged, *modified_ns))) {
    return true;
  }
  files.remove(staged);
  return false;
}

void ConfigurationSets::put_in_place(const std::vector<std::string>& staged) {
  FileSystem& files = configuration_.files();
  const std::string mark = path_of(InterruptedWrites::kChoiceMark);
  if (!files.write(mark, join_config_lines(staged))) {
    trace_.write("the set is not chosen: " + files.error_text(), "CFG:");
    for (const std::string& active : staged)
      files.remove(path_of(active) + InterruptedWrites::kStaged);
    return;
  }
  for (const std::string& active : staged) {
    if (!files.rename(path_of(active) + InterruptedWrites::kStaged, path_of(active))) {
      trace_.write("set file not put in place as " + active + ": " + files.error_text(), "CFG:");
    }
  }
  files.remove(mark);
}

}  // namespace tavrin
