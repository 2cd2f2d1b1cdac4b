#include "channels/file/file_channel.h"

#include "base/drive_paths.h"
#include "channels/file/datetimeseq_name.h"
#include "channels/file/text_lines.h"
#include "core/line_core.h"
#include "core/line_processor.h"
#include "core/notation.h"
#include "core/source_tag.h"
#include "core/text_util.h"
#include "platform/file_system.h"
#include "settings/settings_model.h"

namespace tavrin {

namespace {

constexpr const char* kSnapshot = "FILE_LST.TMP";
constexpr const char* kWorkingCopy = "FILE_CPY.TMP";
constexpr double kLinePacingSeconds = 0.1;
constexpr int kEventRounds = 100;

// The folder of a path, up to and including its last "\" or "/".
std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

FileChannel::FileChannel(LineCore& core, LineProcessor& processor, SettingsModel& settings,
                         FileSystem& files, FileWatch& watch, const DrivePaths& drive,
                         std::function<void(int)> fast_tick_started)
    : core_(core),
      processor_(processor),
      settings_(settings),
      files_(files),
      watch_(watch),
      drive_(drive),
      fast_tick_started_(std::move(fast_tick_started)),
      TIM_FILE(core.loop.create_timer([this] { read_tick(); })),
      TIM_FILE_OUT(core.loop.create_timer([this] { write_tick(); })) {
  watch_.set_change_handler([this] {
    if (!writing()) look_soon();
  });
  actions_ += settings_.add_action("SW_OUTPUT(1)", [this] { direction_change(); });
  actions_ += settings_.add_action("INP_FILE_DIR", [this] { watch_file(); });
  actions_ += settings_.add_action("SW_FILE_READ_ERASE", [this] {
    if (!writing()) look_soon();
  });
  direction_change();
}

void FileChannel::watch_file() {
  const std::string path = trim_blanks(settings_.get("INP_FILE_DIR"));
  watch_.watch(writing() || path.empty() ? std::string() : drive_.native(path));
  if (!writing()) look_soon();
}

// The read tick runs once the file has had a moment to settle, as a tick of
// the 300 ms timer would have found it.
void FileChannel::look_soon() {
  if (!TIM_FILE->active()) TIM_FILE->start(kTickMs);
}

bool FileChannel::writing() const { return settings_.is_on("SW_OUTPUT(1)"); }

bool FileChannel::names_by_date_time() const {
  return settings_.get("INP_FILE_DIR").find(kDateTimeSeq) != std::string::npos;
}

void FileChannel::send(const std::string& text) {
  buffer_ += text;
  // With generated names each text gets its own file at once; the fast tick
  // runs only while there is something to write, not while the channel idles.
  if (writing() && names_by_date_time()) speed_up_for_datetimeseq();
}

void FileChannel::show_status(const std::string& caption, StatusColour colour) {
  if (status_ == caption && status_colour_ == colour) return;
  status_ = caption;
  status_colour_ = colour;
  status_changed.notify();
}

void FileChannel::speed_up_for_datetimeseq() {
  TIM_FILE_OUT->start(kFastTickMs);
  if (fast_tick_started_) fast_tick_started_(kFastTickMs);
}

void FileChannel::direction_change() {
  if (writing()) {
    erase_switch_shown_ = false;
    title_ = "File Write";
    TIM_FILE->stop();
    TIM_FILE_OUT->start(kTickMs);
  } else {
    erase_switch_shown_ = true;
    title_ = "File Read";
    TIM_FILE_OUT->stop();
  }
  status_changed.notify();
  watch_file();
}

void FileChannel::read_tick() {
  // The pacing waits let timers run; a tick inside a tick would deliver the same lines twice.
  if (reading_) return;
  // Only a read that failed looks again by itself; otherwise the watch wakes it.
  TIM_FILE->stop();
  const std::string path = trim_blanks(settings_.get("INP_FILE_DIR"));
  if (path.empty()) {
    show_status("-----", StatusColour::ButtonFace);
    return;
  }
  const std::string native = drive_.native(path);
  if (!files_.exists(native)) {
    show_status("Not Found", StatusColour::ButtonFace);
    return;
  }
  show_status("Present", StatusColour::LightGreen);
  reading_ = true;
  if (settings_.is_on("SW_FILE_READ_ERASE") ||
      to_upper(path).find("XPEFILE") != std::string::npos) {
    read_and_delete(native);
  } else {
    watch(path);
  }
  reading_ = false;
  if (status_ == "Error") look_soon();
}

void FileChannel::read_and_delete(const std::string& native) {
  const std::optional<std::string> content = files_.read(native);
  if (!content || !files_.remove(native)) {
    show_status("Error", StatusColour::LightRed);
    return;
  }
  // Every non-empty line is delivered, however many empty lines stand between:
  // the file is deleted, so a line left unread would be lost.
  for (const std::string& line : split_lines(*content)) {
    if (!line.empty()) deliver(line);
  }
  for (int round = 0; round < kEventRounds; ++round) core_.loop.process_events();
}

void FileChannel::watch(const std::string& path) {
  const std::string native = drive_.native(path);
  const std::string folder = drive_.native(folder_of(path));
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  const std::string snapshot = prefix + kSnapshot;
  const std::string working_copy = prefix + kWorkingCopy;
  if (!files_.exists(snapshot) && !files_.write(snapshot, std::string())) {
    show_status("Error", StatusColour::LightRed);
    return;
  }
  const std::optional<FileStamp> file_stamp = files_.stamp(native);
  const std::optional<FileStamp> snapshot_stamp = files_.stamp(snapshot);
  if (!file_stamp || !snapshot_stamp) {
    show_status("Error", StatusColour::LightRed);
    return;
  }
  // The snapshot is written after the file was read, so a file older than it
  // with the same length is unchanged, unless it was rewritten with its old
  // time put back (cp -p, rsync -t): then its contents tell, compared once
  // for each change of its stamp.
  const bool looks_unchanged = file_stamp->size == snapshot_stamp->size &&
                               file_stamp->modified_ns < snapshot_stamp->modified_ns;
  const bool seen_before =
      last_seen_ && last_seen_->first == native && last_seen_->second == *file_stamp;
  if (looks_unchanged && seen_before) return;
  const std::optional<std::string> content = files_.read(native);
  const std::optional<std::string> previous = files_.read(snapshot);
  if (!content || !previous) {
    show_status("Error", StatusColour::LightRed);
    return;
  }
  if (looks_unchanged && *content == *previous) {
    last_seen_.emplace(native, *file_stamp);
    return;
  }
  if (!files_.write(working_copy, *content)) {
    show_status("Error", StatusColour::LightRed);
    return;
  }
  const std::vector<std::string> lines = split_lines(*content);
  const std::vector<std::string> known = split_lines(*previous);
  size_t first_new = 0;
  while (first_new < lines.size() && first_new < known.size() &&
         lines[first_new] == known[first_new]) {
    ++first_new;
  }
  for (size_t i = first_new; i < lines.size(); ++i) {
    deliver(lines[i]);
    core_.loop.wait(kLinePacingSeconds);
  }
  if (!files_.rename(working_copy, snapshot)) {
    show_status("Error", StatusColour::LightRed);
    return;
  }
  last_seen_.emplace(native, *file_stamp);
}

void FileChannel::deliver(const std::string& line) {
  std::string text = line + '\r';
  processor_.GEST_RX_DATA(text, Source::File);
}

void FileChannel::write_tick() {
  const std::string path = settings_.get("INP_FILE_DIR");
  if (write_failing_) {
    show_status("Error", StatusColour::LightRed);
  } else if (files_.exists(drive_.native(path))) {
    show_status("Present", StatusColour::LightGreen);
  } else {
    show_status("No File", StatusColour::ButtonFace);
  }
  if (buffer_.empty()) {
    if (TIM_FILE_OUT->interval_ms() != kTickMs) TIM_FILE_OUT->start(kTickMs);
    return;
  }
  std::string target = path;
  if (names_by_date_time()) {
    replace_all(target, kDateTimeSeq,
                datetimeseq_name(core_.loop.today(), core_.loop.time_of_day(),
                                 settings_.get("INP_PREFIX")));
  }
  const std::string native = drive_.native(target);
  if (files_.append(native, buffer_)) {
    buffer_.clear();
    write_failing_ = false;
    return;
  }
  // The text stays in the buffer and is tried again each tick; the failure
  // is traced once and shown until a write succeeds.
  if (!write_failing_) {
    core_.trace.write("cannot write " + native + ": " + files_.error_text(), "FILE:");
  }
  write_failing_ = true;
  show_status("Error", StatusColour::LightRed);
}

}  // namespace tavrin
