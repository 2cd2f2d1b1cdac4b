#include "channels/file/file_channel.h"

#include <algorithm>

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
constexpr const char* kIdentity = "FILE_LST.ID";
// How much of what was delivered is compared to tell an append from a rewrite.
constexpr int64_t kContinuityBytes = 64 * 1024;
constexpr double kLinePacingSeconds = 0.1;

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
      read_timer_(core.loop.create_timer([this] { read_tick(); })),
      write_timer_(core.loop.create_timer([this] { write_tick(); })),
      held_line_timer_(core.loop.create_timer([this] { flush_held_line(); })) {
  watch_.set_change_handler([this] {
    if (!writing()) look_soon();
  });
  actions_ += settings_.add_action(&OutputSection::file, [this] { direction_change(); });
  actions_ += settings_.add_action(&FileSection::path, [this] { watch_file(); });
  actions_ += settings_.add_action(&FileSection::erase_after_read, [this] {
    if (!writing()) look_soon();
  });
  direction_change();
}

void FileChannel::watch_file() {
  const std::string path = trim_blanks(settings_.get(&FileSection::path));
  watch_.watch(writing() || path.empty() ? std::string() : drive_.native(path));
  if (!writing()) look_soon();
}

// The read tick runs once the file has had a moment to settle, as a tick of
// the 300 ms timer would have found it.
void FileChannel::look_soon() {
  if (!read_timer_->active()) read_timer_->start(kTickMs);
}

bool FileChannel::writing() const { return settings_.get(&OutputSection::file); }

bool FileChannel::names_by_date_time() const {
  return settings_.get(&FileSection::path).find(kDateTimeSeq) != std::string::npos;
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

// The reason is traced once while it stays the same and shown as the status's tooltip until a
// read succeeds or the file is gone.
void FileChannel::read_failed(const std::string& what) {
  const std::string reason = what + ": " + files_.error_text();
  if (reason != status_reason_) {
    core_.trace.write(reason, "FILE:");
    status_reason_ = reason;
    status_changed.notify();
  }
  show_status("Error", StatusColour::LightRed);
}

void FileChannel::forget_read_failure() {
  if (status_reason_.empty()) return;
  status_reason_.clear();
  status_changed.notify();
}

void FileChannel::speed_up_for_datetimeseq() {
  write_timer_->start(kFastTickMs);
  if (fast_tick_started_) fast_tick_started_(kFastTickMs);
}

void FileChannel::direction_change() {
  if (writing()) {
    erase_switch_shown_ = false;
    title_ = "File Write";
    read_timer_->stop();
    write_timer_->start(kTickMs);
  } else {
    erase_switch_shown_ = true;
    title_ = "File Read";
    write_timer_->stop();
  }
  status_changed.notify();
  watch_file();
}

void FileChannel::read_tick() { start_reading(false); }

void FileChannel::start_reading(bool flush_held_line) {
  // A read paces its lines; a change seen meanwhile is looked at once it is done.
  if (reading_) {
    look_again_ = true;
    return;
  }
  // Only a read that failed looks again by itself; otherwise the watch wakes it.
  read_timer_->stop();
  const std::string path = trim_blanks(settings_.get(&FileSection::path));
  if (path.empty()) {
    forget_read_failure();
    show_status("-----", StatusColour::ButtonFace);
    return;
  }
  const std::string native = drive_.native(path);
  if (!files_.exists(native)) {
    forget_read_failure();
    show_status("Not Found", StatusColour::ButtonFace);
    return;
  }
  show_status("Present", StatusColour::LightGreen);
  reading_ = true;
  look_again_ = false;
  flush_held_line_ = flush_held_line;
  reading_task_ = read(path, native);
  reading_task_.start();
}

Task FileChannel::read(std::string path, std::string native) {
  if (settings_.get(&FileSection::erase_after_read) ||
      to_upper(path).find("XPEFILE") != std::string::npos) {
    read_and_delete(native);
  } else {
    co_await watch(path);
  }
  reading_ = false;
  flush_held_line_ = false;
  if (status_ == "Error" || look_again_) look_soon();
}

void FileChannel::read_and_delete(const std::string& native) {
  const std::optional<std::string> content = files_.read(native);
  if (!content) {
    read_failed("cannot read " + native);
    return;
  }
  if (!files_.remove(native)) {
    read_failed("cannot delete " + native);
    return;
  }
  forget_read_failure();
  // Every non-empty line is delivered, however many empty lines stand between:
  // the file is deleted, so a line left unread would be lost.
  for (const std::string& line : split_lines(*content)) {
    if (!line.empty()) deliver(line);
  }
}

// The snapshot FILE_LST.TMP holds what was delivered, line by line as each
// went, and FILE_LST.ID the identity of the file it came from: after a crash
// or a restart delivery goes on where it stopped, and a file replaced by
// another one (rotated) is read from its start whatever its first lines say.
Task FileChannel::watch(const std::string& path) {
  const std::string native = drive_.native(path);
  const std::string folder = drive_.native(folder_of(path));
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  const std::string snapshot = prefix + kSnapshot;
  if (!files_.exists(snapshot) && !files_.write(snapshot, std::string())) {
    read_failed("cannot write " + snapshot);
    co_return;
  }
  const std::optional<FileStamp> file_stamp = files_.stamp(native);
  if (!file_stamp) {
    read_failed("cannot read " + native);
    co_return;
  }
  const std::optional<FileStamp> snapshot_stamp = files_.stamp(snapshot);
  if (!snapshot_stamp) {
    read_failed("cannot read " + snapshot);
    co_return;
  }
  const bool seen_before =
      last_seen_ && last_seen_->first == native && last_seen_->second == *file_stamp;
  if (seen_before && !flush_held_line_) co_return;
  std::optional<int64_t> delivered = follow_identity(*file_stamp, snapshot, prefix + kIdentity);
  if (delivered && !continues(native, snapshot, *delivered, file_stamp->size)) {
    delivered = first_change(native, snapshot);
  }
  bool read_all = delivered.has_value();
  if (read_all) co_await deliver_appended(native, snapshot, *delivered, file_stamp->size, read_all);
  if (!read_all) {
    read_failed("cannot read " + native);
    co_return;
  }
  forget_read_failure();
  last_seen_.emplace(native, *file_stamp);
}

std::optional<int64_t> FileChannel::follow_identity(const FileStamp& file,
                                                    const std::string& snapshot,
                                                    const std::string& identity_file) {
  const std::string identity = std::to_string(file.identity);
  const std::optional<std::string> known = files_.read_range(identity_file, 0, 64);
  if (known && *known == identity) {
    const std::optional<FileStamp> stamp = files_.stamp(snapshot);
    if (!stamp) return std::nullopt;
    return stamp->size;
  }
  // Another file under the watched name: everything in it is new. Without a
  // record (a snapshot from before identities were kept) the snapshot stands.
  const bool replaced = known.has_value();
  if (replaced && !files_.write(snapshot, std::string())) return std::nullopt;
  if (!files_.write(identity_file, identity)) return std::nullopt;
  const std::optional<FileStamp> stamp = files_.stamp(snapshot);
  if (!stamp) return std::nullopt;
  return stamp->size;
}

// Whether the file still holds what was delivered, judged by the stretch just
// before where delivery stopped: then only what follows it is new.
bool FileChannel::continues(const std::string& native, const std::string& snapshot,
                            int64_t delivered, int64_t size) {
  if (delivered == 0) return true;
  if (size < delivered) return false;
  const int64_t from = std::max<int64_t>(0, delivered - kContinuityBytes);
  const size_t length = static_cast<size_t>(delivered - from);
  const std::optional<std::string> theirs = files_.read_range(native, from, length);
  const std::optional<std::string> ours = files_.read_range(snapshot, from, length);
  return theirs && ours && *theirs == *ours;
}

// The file was rewritten: the snapshot keeps the lines both still share, and
// everything from the first changed line on is new.
std::optional<int64_t> FileChannel::first_change(const std::string& native,
                                                 const std::string& snapshot) {
  const std::optional<std::string> content = files_.read(native);
  const std::optional<std::string> previous = files_.read(snapshot);
  if (!content || !previous) return std::nullopt;
  const std::vector<std::string> lines = ended_lines(*content);
  const std::vector<std::string> known = ended_lines(*previous);
  std::string shared;
  for (size_t i = 0; i < lines.size() && i < known.size() && lines[i] == known[i]; ++i) {
    shared += lines[i];
  }
  if (!files_.write(snapshot, shared)) return std::nullopt;
  return static_cast<int64_t>(shared.size());
}

// Delivers each ended line after `delivered`, adding it to the snapshot as it
// goes. A last line without its end waits for it, or for a quiet spell of
// kHeldLineSeconds, after which it is delivered as it stands.
Task FileChannel::deliver_appended(const std::string& native, const std::string& snapshot,
                                   int64_t delivered, int64_t size, bool& read_all) {
  read_all = false;
  if (size <= delivered) {
    read_all = true;
    co_return;
  }
  std::optional<std::string> fresh =
      files_.read_range(native, delivered, static_cast<size_t>(size - delivered));
  if (!fresh) co_return;
  // The end of a line delivered already: the LF of a CR LF whose CR came
  // first, or the end of a line that was delivered without it.
  const std::optional<std::string> last =
      delivered > 0 ? files_.read_range(snapshot, delivered - 1, 1) : std::string("\n");
  if (!last) co_return;
  size_t late_end = 0;
  if (*last == "\r") {
    late_end = fresh->starts_with('\n') ? 1 : 0;
  } else if (*last != "\n") {
    late_end = fresh->starts_with("\r\n") ? 2 : fresh->find_first_of("\r\n") == 0 ? 1 : 0;
  }
  if (late_end > 0) {
    if (!files_.append(snapshot, fresh->substr(0, late_end))) co_return;
    fresh->erase(0, late_end);
  }
  std::vector<std::string> lines = ended_lines(*fresh);
  size_t ended = 0;
  for (const std::string& line : lines) ended += line.size();
  const bool held = ended < fresh->size();
  if (held && flush_held_line_) lines.push_back(fresh->substr(ended));
  for (const std::string& line : lines) {
    deliver(without_end(line));
    if (!files_.append(snapshot, line)) co_return;
    co_await core_.loop.sleep(kLinePacingSeconds);
  }
  if (held && !flush_held_line_) {
    held_line_timer_->start(static_cast<int>(kHeldLineSeconds * 1000));
  } else {
    held_line_timer_->stop();
  }
  read_all = true;
}

void FileChannel::flush_held_line() {
  held_line_timer_->stop();
  if (writing()) return;  // the direction changed meanwhile: nothing is read any more
  if (reading_) {
    held_line_timer_->start(static_cast<int>(kHeldLineSeconds * 1000));
    return;
  }
  start_reading(true);
}

void FileChannel::deliver(const std::string& line) {
  processor_.receive(line + '\r', Source::File);
}

void FileChannel::write_tick() {
  const std::string path = settings_.get(&FileSection::path);
  if (write_failing_) {
    show_status("Error", StatusColour::LightRed);
  } else if (files_.exists(drive_.native(path))) {
    show_status("Present", StatusColour::LightGreen);
  } else {
    show_status("No File", StatusColour::ButtonFace);
  }
  if (buffer_.empty()) {
    if (write_timer_->interval_ms() != kTickMs) write_timer_->start(kTickMs);
    return;
  }
  std::string target = path;
  if (names_by_date_time()) {
    replace_all(target, kDateTimeSeq,
                datetimeseq_name(core_.loop.today(), core_.loop.time_of_day(),
                                 settings_.get(&ProcessingSection::prefix)));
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
