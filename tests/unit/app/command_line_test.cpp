#include "app/command_line.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct CommandLineCase {
  std::string arguments;
  bool named;
  std::string suffix;
  std::optional<char> separator;
  bool two_key_events;
};

class StartOptionsTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(StartOptionsTest, AreFoundAnywhereInTheArgumentText) {
  const StartOptions options = parse_start_options(GetParam().arguments);
  EXPECT_EQ(options.named_instance, GetParam().named);
  EXPECT_EQ(options.instance_suffix, GetParam().suffix);
  EXPECT_EQ(options.separator, GetParam().separator);
  EXPECT_EQ(options.two_key_events, GetParam().two_key_events);
}

INSTANTIATE_TEST_SUITE_P(
    Options, StartOptionsTest,
    ::testing::Values(CommandLineCase{"", false, "", std::nullopt, false},
                      CommandLineCase{"/#LINE2#", true, "_LINE2", std::nullopt, false},
                      CommandLineCase{"/# A B #", true, "_A B", std::nullopt, false},
                      CommandLineCase{"/cmd_sep=124", false, "", '|', false},
                      CommandLineCase{"/CMD_SEP=9", false, "", '\t', false},
                      CommandLineCase{"/CMD_SEP=059 /#X#", true, "_X", ';', false},
                      CommandLineCase{"/Kp2Events /#LINE3#", true, "_LINE3", std::nullopt, true},
                      // The name has at least one character, even a "#".
                      CommandLineCase{"/##A#", true, "_#A", std::nullopt, false},
                      // Without its closing "#", the name runs to the end of its argument.
                      CommandLineCase{"/#LINE4 /KP2EVENTS", true, "_LINE4", std::nullopt, true},
                      CommandLineCase{"/#", true, "_", std::nullopt, false},
                      // No character has that code: the separator stays.
                      CommandLineCase{"/CMD_SEP=999", false, "", std::nullopt, false}));

}  // namespace
}  // namespace tavrin
