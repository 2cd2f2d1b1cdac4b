/*
 * Reads the command line in two layers. CommandLineReader walks the arguments once, checks each
 * dash option against kOptions and collects every other argument as slash text. Its finish step
 * checks that options bound to one way to run came with that way, then lays the long forms over
 * what parse_start_options reads from the slash text. help_text and version_text give the texts
 * for the Show actions, and parse_start_options reads the /#NAME#, /CMD_SEP= and /KP2EVENTS forms
 * on its own.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/version.h"
#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

// The way to run an option belongs to; given with another way it is refused.
enum class Way { Any, Filter, Headless };

// Each row is one option; an empty example means it takes no value, and a non-empty one is quoted
// in the refusal when its value is missing.
struct OptionSpec {
  std::string_view name;
  std::string_view example;  // how its value is written; empty for an option without a value
  Way way;
};

// Options are found by exact name with a linear search, and a name not listed here is refused.
constexpr OptionSpec kOptions[] = {
    {"--help", "", Way::Any},
    {"-h", "", Way::Any},
    {"--version", "", Way::Any},
    {"--list-ports", "", Way::Any},
    {"--headless", "", Way::Any},
    {"--filter", "", Way::Any},
    {"--source", "--source COM", Way::Filter},
    {"--trace", "", Way::Filter},
    {"--quiet", "", Way::Headless},
    {"--log-level", "--log-level status", Way::Headless},
    {"--instance", "--instance LINE2", Way::Any},
    {"--cmd-sep", "--cmd-sep 59", Way::Any},
    {"--key-events", "", Way::Any},
};

const OptionSpec* find_option(std::string_view name) {
  for (const OptionSpec& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// The result carries only the refusal, so every option read before it is dropped.
RunOptions refused(std::string refusal) {
  RunOptions options;
  options.action = RunOptions::Action::Refuse;
  options.refusal = std::move(refusal);
  return options;
}

// The long forms; given with a slash form, they win.
struct LongStartOptions {
  std::optional<std::string> instance_suffix;
  std::optional<char> separator;
  bool key_events = false;
};

class CommandLineReader {
 public:
  explicit CommandLineReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  RunOptions read() {
    while (next_ < arguments_.size()) {
      std::string argument = arguments_[next_++];
      // After "--", every remaining argument, even one starting with a dash, becomes slash text.
      if (argument == "--") {
        while (next_ < arguments_.size()) add_slash_option(arguments_[next_++]);
        break;
      }
      // An argument without a leading dash, such as /KP2EVENTS, is slash text wherever it stands.
      if (!argument.starts_with("-")) {
        add_slash_option(argument);
        continue;
      }
      std::optional<std::string> value;
      // Only the double-dash form splits at the first equals sign: --source=COM gives the name
      // --source and the value COM, while -h=x stays one unknown name.
      if (const size_t equals = argument.find('=');
          argument.starts_with("--") && equals != std::string::npos) {
        value = argument.substr(equals + 1);
        argument.resize(equals);
      }
      const OptionSpec* option = find_option(argument);
      if (option == nullptr) return refused("unknown option '" + argument + "'");
      if (option->example.empty() && value) return refused(argument + " takes no value");
      if (!option->example.empty() && !value) {
        // A missing value is taken from the next argument unless none is left or it is empty; a
        // next argument that starts with a dash is still taken as the value.
        if (next_ == arguments_.size() || arguments_[next_].empty()) {
          return refused(argument + " needs a value, such as " + std::string(option->example));
        }
        value = arguments_[next_++];
      }
      // Way-bound options are only noted here, and finish checks them after every argument is
      // read, so --trace may come before --filter.
      if (option->way != Way::Any) given_for_.emplace_back(option->way, argument);
      if (auto refusal = apply(argument, value.value_or(""))) return refused(*refusal);
    }
    return finish();
  }

 private:
  std::optional<std::string> apply(const std::string& name, const std::string& value) {
    using Action = RunOptions::Action;
    // Help wins over every other text, and any text over running.
    if (name == "--help" || name == "-h") {
      options_.action = Action::ShowHelp;
    } else if (name == "--version" || name == "--list-ports") {
      // The first of --version and --list-ports wins, and neither of them replaces help.
      if (options_.action == Action::Run)
        options_.action = name == "--version" ? Action::ShowVersion : Action::ListPorts;
    } else if (name == "--headless" || name == "--filter") {
      const RunMode mode = name == "--headless" ? RunMode::Headless : RunMode::Filter;
      // Giving the same way twice is accepted; only a mix of the two is refused.
      if (way_ && *way_ != mode) return "--headless and --filter are two ways to run: choose one";
      way_ = mode;
    } else if (name == "--source") {
      const std::optional<Source> source = source::from_tag(value);
      if (!source) {
        return "unknown source tag '" + value +
               "': one of COM, FIL, TCP, TCPVSP, USB, KB, BUT or ALL";
      }
      options_.source = *source;
    } else if (name == "--trace") {
      options_.trace = true;
    } else if (name == "--quiet") {
      options_.log_level = LogLevel::Status;
    } else if (name == "--log-level") {
      if (value != "status" && value != "trace") {
        return "unknown log level '" + value + "': status or trace";
      }
      options_.log_level = value == "status" ? LogLevel::Status : LogLevel::Trace;
    } else if (name == "--instance") {
      const std::string instance = trim_blanks(value);
      if (instance.empty()) return "--instance needs a name, such as --instance LINE2";
      // The suffix gets a leading underscore like the slash form's, so --instance LINE2 gives
      // _LINE2.
      long_forms_.instance_suffix = "_" + instance;
    } else if (name == "--cmd-sep") {
      // At most three digits are accepted, which keeps stoi in range: 59 gives ';', 256 is refused
      // by the limit, and -1, 5a or 1000 fail the digit test.
      const bool digits = !value.empty() && value.size() <= 3 &&
                          std::all_of(value.begin(), value.end(), [](char c) {
                            return std::isdigit(static_cast<unsigned char>(c)) != 0;
                          });
      if (!digits || std::stoi(value) > 255) {
        return "--cmd-sep needs a character code from 0 to 255, such as --cmd-sep 59";
      }
      long_forms_.separator = static_cast<char>(std::stoi(value));
    } else if (name == "--key-events") {
      long_forms_.key_events = true;
    }
    return std::nullopt;
  }

  RunOptions finish() {
    if (way_) options_.mode = *way_;
    // A help, version or port-list action returns before the way checks and the start options, so
    // --help together with --trace is not refused.
    if (options_.action != RunOptions::Action::Run) return options_;
    for (const auto& [way, name] : given_for_) {
      if (way == Way::Filter && options_.mode != RunMode::Filter) {
        return refused(name + " works only with --filter");
      }
      if (way == Way::Headless && options_.mode != RunMode::Headless) {
        return refused(name + " works only with --headless");
      }
    }
    // The slash text is read first and the long forms overwrite it, so /#A# with --instance B
    // gives _B; --key-events can turn two key events on but never off.
    options_.start = parse_start_options(options_.slash_options);
    if (long_forms_.instance_suffix) {
      options_.start.named_instance = true;
      options_.start.instance_suffix = *long_forms_.instance_suffix;
    }
    if (long_forms_.separator) options_.start.separator = long_forms_.separator;
    if (long_forms_.key_events) options_.start.two_key_events = true;
    return options_;
  }

  void add_slash_option(const std::string& argument) {
    // Arguments are joined with single blanks, so a /#...# name split across arguments, such as
    // "/#MY" and "LINE#", comes back as MY LINE.
    if (!options_.slash_options.empty()) options_.slash_options += ' ';
    options_.slash_options += argument;
  }

  // The reader holds a reference to the caller's vector and must not outlive it; read_run_options
  // uses it only as a temporary.
  const std::vector<std::string>& arguments_;
  size_t next_ = 0;
  RunOptions options_;
  std::optional<RunMode> way_;
  // The way-bound options are kept in the order given, so the first mismatch names its option in
  // the refusal.
  std::vector<std::pair<Way, std::string>> given_for_;
  LongStartOptions long_forms_;
};

}  // namespace

RunOptions read_run_options(const std::vector<std::string>& arguments) {
  return CommandLineReader(arguments).read();
}

std::string help_text() {
  return R"(Usage: tavrin [--headless [--quiet | --log-level LEVEL]] [INSTANCE OPTIONS]
  or:  tavrin --filter [--source TAG] [--trace] [INSTANCE OPTIONS]
  or:  tavrin --list-ports
  or:  tavrin --help | --version

Tavrin is a keyboard wedge: lines from serial ports, a watched file, TCP and UDP, a plugin link,
USB scales, captured keys and on-screen buttons go through one line processor and are typed into
the focused application or sent on to a port, a file or the network.

Ways to run:
  (no option)             the desktop program; it needs a display
  --headless              the whole program without windows: status lines on standard error,
                          trace lines on standard output, each line of standard input a test
                          send; SIGINT or SIGTERM ends it
  --filter                runs each line of standard input through the line processor as
                          configured and writes each result to standard output; opens no
                          channel, types nothing and writes nothing into the configuration
                          directory

Options of --headless:
  --quiet                 status lines only: the same as --log-level status
  --log-level LEVEL       status: status lines (channel states, errors) only; trace: also
                          every trace line (the default)

Options of --filter:
  --source TAG            the source tag of the lines: COM, FIL, TCP, TCPVSP, USB, KB, BUT or
                          ALL (default ALL)
  --trace                 the trace log on standard error

Instance options, in every way to run:
  --instance NAME, /#NAME#
                          a named instance with its own configuration directory
                          (Velmora.CFG_NAME)
  --cmd-sep N, /CMD_SEP=nnn
                          the parameter separator is the character with code N (0 to 255)
  --key-events, /KP2EVENTS
                          keyboard capture reports key presses and releases

Other options:
  --list-ports            the numbered serial ports and the USB serial devices that could be
                          numbered, each with the command that links it as a port
  --help, -h              this text
  --version               the version
  --                      ends the options: every later argument is a slash option

An option's value may also follow an equals sign: --source=COM. A slash form may stand anywhere
on the command line. Standard input and output use the locale's character set (UTF-8);
characters that the configuration's code page (Windows-1252) lacks become "?".

Environment:
  TAVRIN_ROOT             the drive root, where "C:\" lies (default $XDG_DATA_HOME/tavrin, or
                          ~/.local/share/tavrin)
  XDG_DATA_HOME           where the drive root lies when TAVRIN_ROOT is not set
  XDG_CONFIG_HOME         where "Start with the session" writes its autostart entry (default
                          ~/.config)
  DISPLAY                 the X display the desktop program shows on and keys are typed into
)";
}

std::string version_text() { return "Tavrin " + package_version() + "\n"; }

namespace {

std::string instance_name(const std::string& arguments, size_t option) {
  const size_t name_begin = option + 2;
  // Searched from the second character of the name, so a name is never empty.
  const size_t close = arguments.find('#', name_begin + 1);
  // With a closing '#', the name runs up to it, so "/#LINE2# /X" gives LINE2; without one it runs
  // to the next blank or the end, so "/#LINE2 /X" also gives LINE2.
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
  // Only the first /# is read and it needs no case; the other two forms are searched in an
  // upper-cased copy, so any case of their letters is found.
  if (const size_t option = arguments.find("/#"); option != std::string::npos) {
    options.named_instance = true;
    options.instance_suffix = "_" + instance_name(arguments, option);
  }

  const std::string upper = to_upper(arguments);
  constexpr std::string_view kSeparatorOption = "/CMD_SEP=";
  if (const size_t option = upper.find(kSeparatorOption); option != std::string::npos) {
    // At most three characters after the equals sign are read, so /CMD_SEP=1234 reads 123.
    const double code = read_number(arguments.substr(option + kSeparatorOption.size(), 3));
    // A code outside the character range leaves the separator as it is.
    if (code >= 0 && code <= 255)
      options.separator = static_cast<char>(static_cast<int>(round_half_even(code)));
  }
  // Unlike the other two forms, this flag is set on every call, and it is false when the form is
  // absent.
  options.two_key_events = upper.find("/KP2EVENTS") != std::string::npos;
  return options;
}

}  // namespace tavrin
