/*
 * Finds this instance's configuration directory through the pointer files, loads its files into
 * the settings model and the line settings, and saves them back through temporary files. Every
 * load and save records a stamp per watched file. The reload timer's check and every save compare
 * the current stamps with that snapshot, and run a full reload when a file changed on disk.
 * full_reload sets the save gate to Loading until the reload ends, so save() writes nothing in
 * between.
 */
#include "config_files/configuration.h"

#include "config_files/config_text.h"
#include "config_files/filter_files.h"
#include "config_files/general_cfg.h"
#include "config_files/interrupted_writes.h"
#include "core/config_file_read.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

constexpr const char* kPointerFile = "QXCFGDIR.TXT";
// The stamps of these files make the snapshot; the service password file is not among them, so
// editing it starts no reload.
constexpr const char* kWatchedFiles[] = {Configuration::kSearch, Configuration::kReplacement,
                                         Configuration::kRemoval, Configuration::kGeneral,
                                         Configuration::kButtons};

std::string join_path(const std::string& directory, const std::string& name) {
  // An empty directory gives the bare name.
  return directory.empty() ? name : directory + "/" + name;
}

// A case-insensitive match among the directory entries, so an existing "general.cfg" is used for
// "GENERAL.CFG"; with no match the name is returned as given, and a new file gets that spelling.
std::string existing_name(const FileSystem& files, const std::string& directory,
                          const std::string& name) {
  const std::string wanted = to_upper(name);
  for (const std::string& entry : files.list(directory)) {
    if (to_upper(entry) == wanted) return entry;
  }
  return name;
}

}  // namespace

Configuration::Configuration(SettingsModel& model, LineSettings& line_settings, FileSystem& files,
                             EventLoop& loop, DrivePaths drive, MessageBox* messages)
    : model_(model),
      line_settings_(line_settings),
      files_(files),
      drive_(std::move(drive)),
      messages_(messages),
      reload_timer_(loop.create_timer([this] { reload_check(); })) {}

std::string Configuration::base_directory() const {
  return drive_.native(model_.get(&ProgramSection::configuration_folder));
}

std::string Configuration::directory() const {
  // The instance text is appended to the folder text with no separator before the native
  // conversion.
  return drive_.native(model_.get(&ProgramSection::configuration_folder) +
                       model_.get(&ProgramSection::instance));
}

std::string Configuration::file_path(const std::string& name) const {
  const std::string dir = directory();
  return join_path(dir, existing_name(files_, dir, name));
}

std::vector<std::string> Configuration::pointer_files() const {
  // The root file comes first; read_pointer_files applies both, so when both set the folder, the
  // working directory's file wins.
  return {join_path(drive_.root(), existing_name(files_, drive_.root(), kPointerFile)),
          join_path(working_directory_, existing_name(files_, working_directory_, kPointerFile))};
}

void Configuration::create_missing_pointer_files() {
  for (const std::string& path : pointer_files()) {
    // An existing pointer file is never overwritten; a new one gets the folder value at the time
    // of the call.
    if (!files_.exists(path))
      files_.write(path, join_config_lines({model_.get(&ProgramSection::configuration_folder)}));
  }
}

void Configuration::read_pointer_files(const std::string& working_directory) {
  working_directory_ = working_directory;
  for (const std::string& path : pointer_files()) {
    const std::optional<std::string> bytes = read_file(path);
    if (!bytes) continue;
    const std::vector<std::string> lines = split_config_lines(*bytes);
    // An empty file gives an empty first line, which sets the folder to empty.
    const std::string first = lines.empty() ? std::string() : lines[0];
    // The comparison ignores case; a file holding that path leaves the folder unchanged, but the
    // reload timer still starts.
    if (to_upper(first) != "C:\\VELMORA.CFG")
      model_.set(&ProgramSection::configuration_folder, trim_blanks(first));
    // start_reload_timer keeps a timer already running at this interval, so two found files start
    // it once.
    start_reload_timer(kReloadCheckMs);
  }
}

std::optional<std::string> Configuration::create_directories() {
  // Parents first; the first directory that cannot be created ends the loop and is reported.
  for (const std::string& path : {drive_.root(), base_directory(), directory()}) {
    if (!files_.create_directory(path)) {
      return "cannot create the configuration directory " + path + ": " + files_.error_text();
    }
  }
  // GENERAL.CFG holds both passwords.
  if (!files_.restrict_to_owner(directory())) {
    return "cannot make the configuration directory " + directory() +
           " private: " + files_.error_text();
  }
  return std::nullopt;
}

std::optional<std::string> Configuration::read_file(const std::string& path) const {
  return read_config_file(files_, path, hooks.notice);
}

void Configuration::record_file_stamps() {
  for (const char* name : kWatchedFiles) stamps_[name] = files_.stamp(file_path(name));
}

std::optional<std::vector<std::string>> Configuration::read_lines(const std::string& name) const {
  const std::optional<std::string> bytes = read_file(file_path(name));
  if (!bytes) return std::nullopt;
  if (hooks.notice && has_bare_line_feeds(*bytes)) {
    hooks.notice(
        name + " has lines ended by LF alone: read as CR LF, written with CR LF at the next save");
  }
  return split_config_lines(*bytes);
}

void Configuration::load() {
  model_.set_loading(true);
  // Stamps are taken before the files are read, so an edit made while the load runs shows as a
  // changed stamp at the next check instead of being missed.
  record_file_stamps();

  line_settings_.rules.clear();
  const auto search = read_lines(kSearch);
  const auto replacement = read_lines(kReplacement);
  // The rules stay empty unless both the search and the replacement file were read.
  if (search && replacement) line_settings_.rules = read_search_tables(*search, *replacement);

  RemovalFile removal;
  // A missing removal file leaves a default-constructed RemovalFile, so the codes become empty and
  // the port below takes that default.
  if (const auto lines = read_lines(kRemoval)) removal = read_removal_file(*lines);
  line_settings_.removal_codes = removal.codes;

  if (const auto lines = read_lines(kGeneral)) load_general_cfg(*lines, model_);
  // The password changes only when the file was read; an empty file sets it to empty.
  if (const auto lines = read_lines(kServicePassword)) {
    model_.set(&ProgramSection::service_password,
               lines->empty() ? std::string() : trim_blanks((*lines)[0]));
  }

  model_.rerun(&SerialSection::handshaking);
  // Last: its change applies the serial settings, so the port opens with the final ones.
  model_.set(&SerialSection::port, removal.port);
  model_.finish_loading();
  loaded.notify();
}

void Configuration::save() {
  // A save asked for during a load writes nothing.
  if (save_gate_ != SaveGate::Open) return;
  // Files changed on disk since they were loaded (by hand, or by another
  // instance) hold newer values than the window: they are loaded, never
  // written over with the older ones.
  for (const char* name : kWatchedFiles) {
    // Checked before any file is written: the reload replaces the window's values and this save is
    // dropped.
    if (changed_since_snapshot(name)) {
      full_reload();
      return;
    }
  }
  if (hooks.save_buttons) hooks.save_buttons();
  // An empty listing of the drive root counts as a missing drive: nothing is written and the
  // read-only state stays as it was.
  if (files_.list(drive_.root()).empty()) {
    if (messages_ != nullptr) {
      messages_->show("DRIVE C: NOT FOUND !", "ERROR DRIVE C:", MessageIcon::Error);
    }
    return;
  }
  // Only these four files are written; the buttons file is left to the save_buttons hook and the
  // service password file is never written.
  const bool written = write_files({
      {kSearch, join_config_lines(search_lines_of(line_settings_.rules))},
      {kReplacement, join_config_lines(replacement_lines_of(line_settings_.rules))},
      {kRemoval, join_config_lines(removal_lines_of(model_.get(&SerialSection::port),
                                                    line_settings_.removal_codes))},
      {kGeneral, join_config_lines(general_cfg_lines(model_))},
  });
  // A failed write shows the read-only mark; a successful one clears it.
  set_read_only(!written);
  // Also after a failure: what is on disk now is either this save's or what
  // the snapshot already knew.
  record_file_stamps();
}

// Every file is first written whole under a temporary name and only then
// renamed over the old one, so a crash, a kill or a full disk never leaves a
// configuration file missing or cut short.
bool Configuration::write_files(const std::map<std::string, std::string>& contents) {
  std::map<std::string, std::string> pending;  // final path -> temporary path
  bool ok = true;
  for (const auto& [name, bytes] : contents) {
    const std::string path = file_path(name);
    const std::string temporary = path + InterruptedWrites::kPendingSave;
    // At the first failed write its temporary file is removed, and the loop below removes the
    // others unrenamed, so no file is replaced.
    if (!files_.write(temporary, bytes)) {
      files_.remove(temporary);
      ok = false;
      break;
    }
    pending[path] = temporary;
  }
  for (const auto& [path, temporary] : pending) {
    // Once ok is false, every later temporary file is removed unrenamed; files renamed before the
    // failure keep this save's content.
    if (!ok || !files_.rename(temporary, path)) {
      files_.remove(temporary);
      ok = false;
    }
  }
  return ok;
}

void Configuration::set_read_only(bool read_only) {
  read_only_ = read_only;
  if (hooks.read_only_changed) hooks.read_only_changed(read_only);
}

void Configuration::full_reload() {
  save_gate_ = SaveGate::Loading;
  load();
  if (hooks.reload_buttons) hooks.reload_buttons();
  save_gate_ = SaveGate::Open;
}

bool Configuration::changed_since_snapshot(const std::string& name) const {
  // A file missing now never counts as changed, so deleting a file starts no reload; one recorded
  // as missing that now exists does count.
  const std::optional<FileStamp> now = files_.stamp(file_path(name));
  const auto recorded = stamps_.find(name);
  return now && (recorded == stamps_.end() || recorded->second != now);
}

void Configuration::reload_check() {
  // Any change among these four files starts at most one full reload. Its new snapshot also covers
  // the buttons file, so the check below reloads again only after a further change to that file.
  for (const char* name : {kSearch, kReplacement, kRemoval, kGeneral}) {
    if (changed_since_snapshot(name)) {
      full_reload();
      break;
    }
  }
  if (hooks.refresh_configuration_sets) hooks.refresh_configuration_sets();
  if (changed_since_snapshot(kButtons)) full_reload();
  start_reload_timer(kReloadCheckMs);
}

void Configuration::start_reload_timer(int interval_ms) {
  // An active timer with the same interval keeps its current countdown.
  if (!reload_timer_->active() || reload_timer_->interval_ms() != interval_ms) {
    reload_timer_->start(interval_ms);
  }
}

void Configuration::restart_reload_timer(int interval_ms) {
  // Stopping first makes the countdown begin afresh even at an unchanged interval.
  reload_timer_->stop();
  reload_timer_->start(interval_ms);
}

bool Configuration::append_to(const std::string& name, const std::string& line) {
  // The line gets CR LF, and the file is found whatever its case, as on every write.
  return files_.append(file_path(name), line + "\r\n");
}

}  // namespace tavrin
