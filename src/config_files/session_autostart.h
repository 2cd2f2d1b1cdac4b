#pragma once

#include <string>

#include "core/trace_log.h"
#include "platform/file_system.h"

namespace tavrin {

// "Start with the session": a desktop entry in the user's autostart folder
// that starts this instance of the program when the desktop session begins.
// Whether the entry exists is the setting, so GENERAL.CFG keeps its lines.
class SessionAutostart {
 public:
  // `instance_argument` is "/#NAME#" for a named instance, empty otherwise.
  SessionAutostart(FileSystem& files, TraceLog& trace, std::string config_home,
                   std::string program_path, std::string instance_argument);

  std::string entry_path() const;
  std::string entry_text() const;
  bool enabled() const { return files_.exists(entry_path()); }
  // Writes or removes the entry; a refusal is traced and leaves things as they were.
  bool set_enabled(bool on);

 private:
  FileSystem& files_;
  TraceLog& trace_;
  std::string config_home_;
  std::string program_path_;
  std::string instance_argument_;
};

// The user's configuration folder: $XDG_CONFIG_HOME, else $HOME/.config.
std::string config_home_from(const char* xdg_config_home, const char* home);

// One argument of a desktop entry's Exec line, quoted where it must be.
std::string exec_argument(const std::string& argument);

}  // namespace tavrin
