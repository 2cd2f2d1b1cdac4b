#pragma once

#include <optional>
#include <string>

namespace tavrin {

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
