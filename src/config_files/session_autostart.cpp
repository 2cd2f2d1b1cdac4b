/*
 * Writes or removes a desktop entry in the autostart folder of the configuration home. entry_path
 * takes the file name from the instance argument, and entry_text builds the entry, whose Exec
 * arguments are quoted by exec_argument and then escaped once more by string_value. set_enabled
 * checks the names, creates the folders and writes through the FileSystem, tracing each refusal.
 */
#include "config_files/session_autostart.h"

#include <algorithm>
#include <string_view>

namespace tavrin {

namespace {

constexpr const char* kTraceLabel = "AUTOSTART:";

// Characters that make an Exec argument need quotes, and those escaped inside them.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Inside double quotes only these four characters get a backslash: "/opt/my app" is quoted with no
// escape, and a$b becomes "a\$b".
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

// A string value of a desktop entry escapes its backslashes.
std::string string_value(const std::string& text) {
  // Doubles each backslash and runs after exec_argument, so the argument a$b appears in the file
  // as "a\\$b".
  std::string value;
  for (char c : text) {
    if (c == '\\') value += '\\';
    value += c;
  }
  return value;
}

// True for any byte below 0x20 and for DEL; a line feed in a path would split the entry's Exec
// line.
bool has_control_character(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

}  // namespace

SessionAutostart::SessionAutostart(FileSystem& files, TraceLog& trace, std::string config_home,
                                   std::string program_path, std::string instance_argument)
    : files_(files),
      trace_(trace),
      config_home_(std::move(config_home)),
      program_path_(std::move(program_path)),
      instance_argument_(std::move(instance_argument)) {}

// A nonempty instance argument loses its first two characters and its last one: "/#Desk/2#" gives
// tavrin-Desk_2.desktop.
std::string SessionAutostart::entry_path() const {
  std::string name = "tavrin";
  if (!instance_argument_.empty()) {
    // "/#NAME#" gives tavrin-NAME; characters a file name cannot hold become "_".
    std::string instance = instance_argument_.substr(2, instance_argument_.size() - 3);
    std::replace(instance.begin(), instance.end(), '/', '_');
    name += "-" + instance;
  }
  return config_home_ + "/autostart/" + name + ".desktop";
}

std::string SessionAutostart::entry_text() const {
  std::string exec = exec_argument(program_path_);
  if (!instance_argument_.empty()) exec += " " + exec_argument(instance_argument_);
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Tavrin\n"
         "Comment=Keyboard wedge: types what scanners, scales and the network send\n"
         "Icon=tavrin\n"
         "Exec=" +
         string_value(exec) +
         "\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

// Switching off succeeds when the entry is already absent. Switching on rejects control characters
// before touching the disk, then creates the configuration home and its autostart folder and
// writes the entry.
bool SessionAutostart::set_enabled(bool on) {
  const std::string path = entry_path();
  if (!on) {
    if (!files_.exists(path) || files_.remove(path)) return true;
    trace_.write("cannot remove " + path + ": " + files_.error_text(), kTraceLabel);
    return false;
  }
  if (has_control_character(program_path_ + instance_argument_)) {
    trace_.write("the program's path or instance name cannot go into a desktop entry", kTraceLabel);
    return false;
  }
  const std::string directory = config_home_ + "/autostart";
  if (!files_.create_directory(config_home_) || !files_.create_directory(directory) ||
      !files_.write(path, entry_text())) {
    trace_.write("cannot write " + path + ": " + files_.error_text(), kTraceLabel);
    return false;
  }
  return true;
}

// XDG_CONFIG_HOME="/x" gives "/x"; a value of "cfg" or no value, with HOME="/home/u", gives
// "/home/u/.config"; with neither set the result is "/.config".
std::string config_home_from(const char* xdg_config_home, const char* home) {
  // A relative XDG_CONFIG_HOME is invalid and ignored.
  if (xdg_config_home != nullptr && xdg_config_home[0] == '/') return xdg_config_home;
  return std::string(home != nullptr ? home : "") + "/.config";
}

// Left bare only when nonempty and free of reserved characters; an empty argument becomes "" so
// that it still counts as an argument.
std::string exec_argument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(kReserved) == std::string::npos) return argument;
  std::string quoted = "\"";
  for (char c : argument) {
    if (kEscapedInQuotes.find(c) != std::string_view::npos) quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace tavrin
