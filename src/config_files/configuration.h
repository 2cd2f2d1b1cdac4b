#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/change_signal.h"
#include "base/drive_paths.h"
#include "core/line_settings.h"
#include "platform/event_loop.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "settings/settings_model.h"

namespace tavrin {

// What the configuration files ask of other parts of the program.
struct ConfigurationHooks {
  std::function<void()> save_buttons;    // first step of every save
  std::function<void()> reload_buttons;  // full reload: close the button windows, load them again
  std::function<void()> refresh_configuration_sets;  // reload check, while the window is visible
  std::function<void(bool)> read_only_changed;       // PIC_READONLY shown or hidden
  // A trace line about a file read: one that was not read and why, or one read with LF line ends.
  std::function<void(const std::string&)> notice;
};

// The configuration directory of this instance and its files: load, save,
// the snapshot of their stamps, the reload check and its timer.
class Configuration {
 public:
  static constexpr const char* kGeneral = "GENERAL.CFG";
  static constexpr const char* kSearch = "TOUCHE_INP.CFG";
  static constexpr const char* kReplacement = "TOUCHE_OUT.CFG";
  static constexpr const char* kRemoval = "TOUCHE_REM.CFG";
  static constexpr const char* kButtons = "DEFAULT_BUTTONS.CFG";
  static constexpr const char* kPasswordTag = "PASSWORD.TAG";
  // Holds the service password on its first line; never written by a save.
  static constexpr const char* kServicePassword = "SERVICE_PASSWORD.CFG";
  static constexpr int kReloadCheckMs = 5000;

  Configuration(SettingsModel& model, LineSettings& line_settings, FileSystem& files,
                EventLoop& loop, DrivePaths drive, MessageBox* messages);

  ConfigurationHooks hooks;
  // After every load: the tables and settings may all have changed.
  ChangeSignal loaded;

  const DrivePaths& drive() const { return drive_; }
  FileSystem& files() const { return files_; }
  std::string base_directory() const;  // AFF_CFG_DIR, native
  std::string directory() const;       // base directory and instance suffix, native
  // The file of that name in the configuration directory, whatever its case.
  std::string file_path(const std::string& name) const;

  // The directory pointer files: "C:\QXCFGDIR.TXT", then "QXCFGDIR.TXT" in the
  // working directory. Each one found starts the reload check.
  void read_pointer_files(const std::string& working_directory);
  // The working directory the pointer files were last read from.
  const std::string& working_directory() const { return working_directory_; }
  // Each pointer file that is missing is created with the base directory (AFF_CFG_DIR) as its
  // only line.
  void create_missing_pointer_files();
  // The drive root, the base directory and the configuration directory;
  // what failed and why, when one cannot be created.
  std::optional<std::string> create_directories();

  void record_file_stamps();
  void load();
  void save();
  void full_reload();
  void reload_check();
  void start_reload_timer(int interval_ms);
  // Stops the reload check and starts it again with this interval (after a program was started).
  void restart_reload_timer(int interval_ms);

  // Saving waits while a load runs ("LOAD"); it is open ("OK") otherwise.
  enum class SaveGate { Open, Loading };
  SaveGate save_gate() const { return save_gate_; }
  void set_save_gate(SaveGate gate) { save_gate_ = gate; }
  bool read_only() const { return read_only_; }

  bool append_to(const std::string& name, const std::string& line);
  // A file of the configuration (a native path), unless it is missing or refused.
  std::optional<std::string> read_file(const std::string& path) const;

 private:
  bool changed_since_snapshot(const std::string& name) const;
  bool write_files(const std::map<std::string, std::string>& contents);
  void set_read_only(bool read_only);
  std::optional<std::vector<std::string>> read_lines(const std::string& name) const;
  std::vector<std::string> pointer_files() const;

  SettingsModel& model_;
  LineSettings& line_settings_;
  FileSystem& files_;
  DrivePaths drive_;
  MessageBox* messages_;
  SaveGate save_gate_ = SaveGate::Open;
  bool read_only_ = false;
  std::map<std::string, std::optional<FileStamp>> stamps_;
  std::unique_ptr<Timer> reload_timer_;
  std::string working_directory_;
};

}  // namespace tavrin
