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

// The command line: what to do, the way to run, the filter's options and the original options'
// text.
struct RunOptions {
  enum class Action { Run, ShowHelp, ShowVersion, ListPorts, Refuse };

  Action action = Action::Run;
  std::string refusal;  // with Action::Refuse: what is wrong, for standard error
  RunMode mode = RunMode::Desktop;
  Source source = Source::All;     // --source TAG
  bool trace = false;              // --trace
  std::string original_arguments;  // "/#NAME#", "/CMD_SEP=", "/KP2EVENTS", joined by blanks
};

// `arguments` are the arguments after the program name. An option that starts with "-" and is
// not one of the program's is refused; every other argument belongs to the original options.
RunOptions read_run_options(const std::vector<std::string>& arguments);

// The text of --help: the ways to run and every option.
std::string help_text();
// The text of --version.
std::string version_text();

// The original options, searched anywhere in the argument text.
struct StartOptions {
  bool named_instance = false;
  std::string instance_suffix;    // AFF_INSTANCE: "" or "_" and the name
  std::optional<char> separator;  // "/CMD_SEP=nnn"
  bool two_key_events = false;    // "/KP2EVENTS"
};

// `arguments` is the argument text: the arguments joined by single blanks.
// A "/#" without its closing "#" still names the instance: its name is the
// rest of that argument (up to the next blank), so "/#LINE2" is LINE2.
StartOptions parse_start_options(const std::string& arguments);

}  // namespace tavrin
