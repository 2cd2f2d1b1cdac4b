#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"

namespace tavrin {
namespace {

using testing::named_by;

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
                      CommandLineCase{"/CMD_SEP=999", false, "", std::nullopt, false}),
    named_by(&CommandLineCase::arguments));

struct RunCase {
  const char* name;
  std::vector<std::string> arguments;
  RunOptions::Action action;
  RunMode mode;
  std::string source;
  bool trace;
  std::string original_arguments;
};

class RunOptionsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunOptionsTest, SayWhatToDoAndHowToRun) {
  const RunOptions options = read_run_options(GetParam().arguments);
  EXPECT_EQ(options.action, GetParam().action);
  if (options.action == RunOptions::Action::Refuse) {
    EXPECT_FALSE(options.refusal.empty());
    return;
  }
  EXPECT_EQ(options.mode, GetParam().mode);
  EXPECT_EQ(source::tag(options.source), GetParam().source);
  EXPECT_EQ(options.trace, GetParam().trace);
  EXPECT_EQ(options.original_arguments, GetParam().original_arguments);
}

using Action = RunOptions::Action;

INSTANTIATE_TEST_SUITE_P(
    CommandLines, RunOptionsTest,
    ::testing::Values(
        RunCase{"Nothing", {}, Action::Run, RunMode::Desktop, "ALL", false, ""},
        RunCase{"Headless", {"--headless"}, Action::Run, RunMode::Headless, "ALL", false, ""},
        RunCase{"FilterWithItsOptions",
                {"--filter", "--source", "COM", "--trace"},
                Action::Run,
                RunMode::Filter,
                "COM",
                true,
                ""},
        RunCase{"OriginalOptionsAnywhere",
                {"/#A#", "--headless", "/KP2EVENTS"},
                Action::Run,
                RunMode::Headless,
                "ALL",
                false,
                "/#A# /KP2EVENTS"},
        RunCase{"Help",
                {"--headless", "--help"},
                Action::ShowHelp,
                RunMode::Headless,
                "ALL",
                false,
                ""},
        RunCase{"ShortHelp", {"-h"}, Action::ShowHelp, RunMode::Desktop, "ALL", false, ""},
        RunCase{"HelpBeforeVersion",
                {"--version", "--help"},
                Action::ShowHelp,
                RunMode::Desktop,
                "ALL",
                false,
                ""},
        RunCase{"Version", {"--version"}, Action::ShowVersion, RunMode::Desktop, "ALL", false, ""},
        RunCase{"ListPorts",
                {"--headless", "--list-ports"},
                Action::ListPorts,
                RunMode::Headless,
                "ALL",
                false,
                ""},
        RunCase{"HelpBeforeListPorts",
                {"--list-ports", "--help"},
                Action::ShowHelp,
                RunMode::Desktop,
                "ALL",
                false,
                ""},
        RunCase{"UnknownOption", {"--headles"}, Action::Refuse, RunMode::Desktop, "", false, ""},
        RunCase{"UnknownShortOption",
                {"-x", "--help"},
                Action::Refuse,
                RunMode::Desktop,
                "",
                false,
                ""},
        RunCase{"UnknownSourceTag",
                {"--filter", "--source", "XYZ"},
                Action::Refuse,
                RunMode::Filter,
                "",
                false,
                ""},
        RunCase{"SourceWithoutTag",
                {"--filter", "--source"},
                Action::Refuse,
                RunMode::Filter,
                "",
                false,
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunOptions, AnUnknownOptionIsNamedInTheRefusal) {
  EXPECT_EQ(read_run_options({"--trace", "--bogus"}).refusal, "unknown option '--bogus'");
}

}  // namespace
}  // namespace tavrin
