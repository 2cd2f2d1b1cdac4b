#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/source_tag.h"

namespace tavrin {

enum class RunMode {
  Desktop,   // the main window behind the tray icon
  Headless,  // the same program without windows
  Filter,    // a tool: lines through the processor; no instance, writes no configuration
};

// How much --headless writes: status lines (channel states, errors) on standard error always;
// every trace line on standard output only at the trace level.
enum class LogLevel { Status, Trace };

// The instance and the key-capture options: the slash forms ("/#NAME#", "/CMD_SEP=nnn",
// "/KP2EVENTS") and their long forms (--instance, --cmd-sep, --key-events).
struct StartOptions {
  bool named_instance = false;
  std::string instance_suffix;    // AFF_INSTANCE: "" or "_" and the name
  std::optional<char> separator;  // the parameter separator of the command language
  bool two_key_events = false;    // capture reports key presses and releases
};

// The command line: what to do, the way to run and the options of that way.
struct RunOptions {
  enum class Action { Run, ShowHelp, ShowVersion, ListPorts, Refuse };

  Action action = Action::Run;
  std::string refusal;  // with Action::Refuse: what is wrong, for standard error
  RunMode mode = RunMode::Desktop;
  Source source = Source::All;           // --source TAG (--filter)
  bool trace = false;                    // --trace (--filter)
  LogLevel log_level = LogLevel::Trace;  // --quiet, --log-level (--headless)
  std::string slash_options;             // the slash-form arguments, joined by blanks
  StartOptions start;                    // slash and long forms together
};

// `arguments` are the arguments after the program name. Options take their value as the next
// argument or after "=" (--source=COM); "--" ends the options. An argument that starts with "-"
// and is not an option of the program, or an option of another way to run, is refused; every
// other argument is a slash option.
RunOptions read_run_options(const std::vector<std::string>& arguments);

// The text of --help: the ways to run and every option.
std::string help_text();
// The text of --version: the version the package carries.
std::string version_text();

// The slash options, searched anywhere in `arguments` (the arguments joined by single blanks).
// A "/#" without its closing "#" still names the instance: its name is the rest of that
// argument (up to the next blank), so "/#LINE2" is LINE2.
StartOptions parse_start_options(const std::string& arguments);

}  // namespace tavrin
