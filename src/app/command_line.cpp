#include "app/command_line.h"

#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

RunOptions read_run_options(const std::vector<std::string>& arguments) {
  RunOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--headless") {
      options.mode = RunMode::Headless;
    } else if (argument == "--filter") {
      options.mode = RunMode::Filter;
    } else if (argument == "--source" && i + 1 < arguments.size()) {
      options.source = arguments[++i];
    } else if (argument == "--trace") {
      options.trace = true;
    } else {
      if (!options.original_arguments.empty()) options.original_arguments += ' ';
      options.original_arguments += argument;
    }
  }
  return options;
}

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
