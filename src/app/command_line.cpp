#include "app/command_line.h"

#include "app/version.h"
#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

RunOptions refused(std::string refusal) {
  RunOptions options;
  options.action = RunOptions::Action::Refuse;
  options.refusal = std::move(refusal);
  return options;
}

}  // namespace

RunOptions read_run_options(const std::vector<std::string>& arguments) {
  RunOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      options.action = RunOptions::Action::ShowHelp;
    } else if (argument == "--version") {
      if (options.action == RunOptions::Action::Run)
        options.action = RunOptions::Action::ShowVersion;
    } else if (argument == "--list-ports") {
      if (options.action == RunOptions::Action::Run) options.action = RunOptions::Action::ListPorts;
    } else if (argument == "--headless") {
      options.mode = RunMode::Headless;
    } else if (argument == "--filter") {
      options.mode = RunMode::Filter;
    } else if (argument == "--source") {
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
        return refused("--source needs a source tag, such as --source COM");
      }
      const std::optional<Source> source = source::from_tag(arguments[++i]);
      if (!source) {
        return refused("unknown source tag '" + arguments[i] +
                       "': one of COM, FIL, TCP, TCPVSP, USB, KB, BUT or ALL");
      }
      options.source = *source;
    } else if (argument == "--trace") {
      options.trace = true;
    } else if (argument.starts_with("-")) {
      return refused("unknown option '" + argument + "'");
    } else {
      if (!options.original_arguments.empty()) options.original_arguments += ' ';
      options.original_arguments += argument;
    }
  }
  return options;
}

std::string help_text() {
  return R"(Usage: tavrin [--headless] [ORIGINAL OPTIONS]
       tavrin --filter [--source TAG] [--trace] [ORIGINAL OPTIONS]
       tavrin --list-ports
       tavrin --help | --version

Tavrin is a keyboard wedge: lines from serial ports, a watched file, TCP and UDP, a plugin link,
USB scales, captured keys and on-screen buttons go through one line processor and are typed into
the focused application or sent on to a port, a file or the network.

Ways to run:
  (no option)     the desktop program
  --headless      the whole program without windows: trace lines on standard output, each line
                  of standard input a test send; SIGINT or SIGTERM ends it
  --filter        runs each line of standard input through the line processor as configured and
                  writes each result to standard output; opens no channel, types nothing and
                  writes nothing into the configuration directory

Options of --filter:
  --source TAG    the source tag of the lines: COM, FIL, TCP, TCPVSP, USB, KB, BUT or ALL
                  (default ALL)
  --trace         the trace log on standard error

Original options, in every way to run:
  /#NAME#         a named instance with its own configuration directory (Velmora.CFG_NAME)
  /CMD_SEP=nnn    the parameter separator is the character with code nnn
  /KP2EVENTS      keyboard capture reports key presses and releases

Other options:
  --list-ports    the numbered serial ports and the USB serial devices that could be numbered,
                  each with the command that links it as a port
  --help, -h      this text
  --version       the version

Environment:
  TAVRIN_ROOT     the drive root, where "C:\" lies (default ~/.local/share/tavrin)
)";
}

std::string version_text() { return std::string("Tavrin ") + kProgramVersion + "\n"; }

namespace {

std::string instance_name(const std::string& arguments, size_t option) {
  const size_t name_begin = option + 2;
  // Searched from the second character of the name, so a name is never empty.
  const size_t close = arguments.find('#', name_begin + 1);
  if (close != std::string::npos) {
    return trim_blanks(arguments.substr(name_begin, close - name_begin));
  }
  const size_t blank = arguments.find(' ', name_begin);
  return trim_blanks(arguments.substr(
      name_begin, blank == std::string::npos ? std::string::npos : blank - name_begin));
}

}  // namespace

StartOptions parse_start_options(const std::string& arguments) {
  StartOptions options;
  if (const size_t option = arguments.find("/#"); option != std::string::npos) {
    options.named_instance = true;
    options.instance_suffix = "_" + instance_name(arguments, option);
  }

  const std::string upper = to_upper(arguments);
  constexpr std::string_view kSeparatorOption = "/CMD_SEP=";
  if (const size_t option = upper.find(kSeparatorOption); option != std::string::npos) {
    const double code = read_number(arguments.substr(option + kSeparatorOption.size(), 3));
    // A code outside the character range leaves the separator as it is.
    if (code >= 0 && code <= 255)
      options.separator = static_cast<char>(static_cast<int>(round_half_even(code)));
  }
  options.two_key_events = upper.find("/KP2EVENTS") != std::string::npos;
  return options;
}

}  // namespace tavrin
