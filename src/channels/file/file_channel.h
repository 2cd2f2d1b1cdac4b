#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/change_signal.h"
#include "base/registration.h"
#include "base/status_colour.h"
#include "base/task.h"
#include "core/output_ports.h"
#include "platform/event_loop.h"
#include "platform/file_system.h"
#include "platform/file_watch.h"

namespace tavrin {

struct LineCore;
class LineProcessor;
class SettingsModel;
class DrivePaths;

// The file named by INP_FILE_DIR, watched for new lines ("File Read", each
// new line delivered with the source "FIL") or written from the output
// buffer ("File Write"), as the file output switch SW_OUTPUT(1) says. In
// read direction the 300 ms read tick runs after the file watch reports a
// change (and while a read keeps failing), not while the file lies idle.
class FileChannel : public TextOutput {
 public:
  static constexpr int kTickMs = 300;
  static constexpr int kFastTickMs = 1;
  static constexpr int kEmptyLineLimit = 10;
  // A last line without its end is delivered after this long without a change.
  static constexpr double kHeldLineSeconds = 3;

  FileChannel(LineCore& core, LineProcessor& processor, SettingsModel& settings, FileSystem& files,
              FileWatch& watch, const DrivePaths& drive,
              std::function<void(int)> fast_tick_started);
  // fast_tick_started gets the interval in ms when a DATETIMESEQ name makes the output write at
  // once; the program speeds the other channels' framing up with it.

  // The file output buffer.
  void send(const std::string& text) override;

  void direction_change();
  void read_tick();
  void write_tick();

  const std::string& status() const { return status_; }  // AFF_FILE_STATUS
  StatusColour status_colour() const { return status_colour_; }
  // Why reading the watched file failed, while the status shows "Error"; empty otherwise.
  const std::string& status_reason() const { return status_reason_; }
  const std::string& title() const { return title_; }  // FR_FILE
  bool erase_switch_shown() const { return erase_switch_shown_; }
  const std::string& buffer() const { return buffer_; }
  // Raised when the status, its colour or the direction changes.
  ChangeSignal status_changed;

 private:
  bool writing() const;
  bool names_by_date_time() const;
  void show_status(const std::string& caption, StatusColour colour);
  void read_failed(const std::string& what);
  void forget_read_failure();
  // One read of the watched file at a time: its lines are paced on the loop.
  void start_reading(bool flush_held_line);
  Task read(std::string path, std::string native);
  void read_and_delete(const std::string& path);
  Task watch(const std::string& path);
  // How much of the file was delivered, or nothing when that cannot be told.
  std::optional<int64_t> follow_identity(const FileStamp& file, const std::string& snapshot,
                                         const std::string& identity_file);
  bool continues(const std::string& native, const std::string& snapshot, int64_t delivered,
                 int64_t size);
  std::optional<int64_t> first_change(const std::string& native, const std::string& snapshot);
  // `read_all` tells whether every new line could be read and recorded.
  Task deliver_appended(const std::string& native, const std::string& snapshot, int64_t delivered,
                        int64_t size, bool& read_all);
  void flush_held_line();
  void deliver(const std::string& line);
  void speed_up_for_datetimeseq();
  void watch_file();
  void look_soon();

  LineCore& core_;
  LineProcessor& processor_;
  SettingsModel& settings_;
  FileSystem& files_;
  FileWatch& watch_;
  const DrivePaths& drive_;
  std::function<void(int)> fast_tick_started_;
  std::string buffer_;
  Registrations actions_;
  std::string status_ = "CLOSE";
  StatusColour status_colour_ = StatusColour::ButtonFace;
  std::string status_reason_;
  std::string title_ = "File Read";
  bool erase_switch_shown_ = true;
  bool reading_ = false;
  bool write_failing_ = false;  // the output buffer could not be written at the last try
  // The watched file's path and stamp when its contents last matched the snapshot.
  std::optional<std::pair<std::string, FileStamp>> last_seen_;
  std::unique_ptr<Timer> read_timer_;
  std::unique_ptr<Timer> write_timer_;
  std::unique_ptr<Timer> held_line_timer_;
  bool flush_held_line_ = false;
  bool look_again_ = false;  // the file changed while it was being read
  // Last, so that a read still pacing its lines is dropped before what it uses.
  Task reading_task_;
};

}  // namespace tavrin
