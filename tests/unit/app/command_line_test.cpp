/*
 * Tests the two command-line readers. parse_start_options takes one argument text and finds slash
 * options anywhere in it: an instance name, a command separator given as a decimal character code,
 * and two-key events. read_run_options takes the argument list and returns an action, run mode,
 * source tag, trace flag, log level, start options and the slash options joined back into text, or
 * a refusal. Each table case gives the arguments and the expected fields.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"

namespace tavrin {
namespace {

using testing::named_by;

// named tells whether an instance name was given; suffix is "_" plus that name; separator is
// nullopt when CMD_SEP is absent or gives no character.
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

// Worked cases from the table: "/cmd_sep=124" gives '|' whatever the letter case, "9" gives a tab
// and "059" reads as 59, ';'. In "/# A B #" the outer blanks are dropped and the inner one kept.
// In "/##A#" the first "#" belongs to the name, because a name has at least one character. "/#"
// alone still names an instance with suffix "_". Case names come from the argument text.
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

// name becomes the test name; source is compared by its tag text; slash_options is the slash
// arguments, plus any after "--", joined with single blanks.
struct RunCase {
  const char* name;
  std::vector<std::string> arguments;
  RunOptions::Action action;
  RunMode mode;
  std::string source;
  bool trace;
  std::string slash_options;
};

class RunOptionsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunOptionsTest, SayWhatToDoAndHowToRun) {
  const RunOptions options = read_run_options(GetParam().arguments);
  EXPECT_EQ(options.action, GetParam().action);
  // For a refused line only a non-empty refusal is checked, so the mode and source written in
  // those cases are not compared.
  if (options.action == RunOptions::Action::Refuse) {
    EXPECT_FALSE(options.refusal.empty());
    return;
  }
  EXPECT_EQ(options.mode, GetParam().mode);
  EXPECT_EQ(source::tag(options.source), GetParam().source);
  EXPECT_EQ(options.trace, GetParam().trace);
  EXPECT_EQ(options.slash_options, GetParam().slash_options);
}

using Action = RunOptions::Action;

// The table's rules: --help wins over --version and --list-ports in either order, but an unknown
// option refuses even with --help after it. --trace and --source need --filter, and --quiet is
// refused with it. Two run modes refuse, and so does a value on a flag. "--" ends the options, so
// a later "--trace" is passed on as slash text. The source is "ALL" unless given, either as the
// next argument or after "=".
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
        RunCase{"SlashOptionsAnywhere",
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
                ""},
        RunCase{"ValueAfterEquals",
                {"--filter", "--source=COM"},
                Action::Run,
                RunMode::Filter,
                "COM",
                false,
                ""},
        RunCase{"EndOfOptions",
                {"--filter", "--", "--trace", "/#A#"},
                Action::Run,
                RunMode::Filter,
                "ALL",
                false,
                "--trace /#A#"},
        RunCase{"QuietHeadless",
                {"--quiet", "--headless"},
                Action::Run,
                RunMode::Headless,
                "ALL",
                false,
                ""},
        RunCase{"TraceWithoutFilter", {"--trace"}, Action::Refuse, RunMode::Desktop, "", false, ""},
        RunCase{"SourceWithHeadless",
                {"--headless", "--source", "COM"},
                Action::Refuse,
                RunMode::Headless,
                "",
                false,
                ""},
        RunCase{"QuietWithFilter",
                {"--filter", "--quiet"},
                Action::Refuse,
                RunMode::Filter,
                "",
                false,
                ""},
        RunCase{"TwoWaysToRun",
                {"--filter", "--headless"},
                Action::Refuse,
                RunMode::Filter,
                "",
                false,
                ""},
        RunCase{
            "ValueOnAFlag", {"--headless=yes"}, Action::Refuse, RunMode::Desktop, "", false, ""},
        RunCase{"UnknownLogLevel",
                {"--headless", "--log-level=loud"},
                Action::Refuse,
                RunMode::Headless,
                "",
                false,
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunOptions, AnUnknownOptionIsNamedInTheRefusal) {
  // With both problems present the unknown option is the one named, so it is reported ahead of the
  // --trace rule.
  EXPECT_EQ(read_run_options({"--trace", "--bogus"}).refusal, "unknown option '--bogus'");
  EXPECT_EQ(read_run_options({"--trace"}).refusal, "--trace works only with --filter");
}

TEST(RunOptions, LogLevelOfHeadless) {
  // Headless logs at Trace by default and --quiet lowers it to Status; an explicit --log-level
  // given after --quiet decides the level.
  EXPECT_EQ(read_run_options({"--headless"}).log_level, LogLevel::Trace);
  EXPECT_EQ(read_run_options({"--headless", "--quiet"}).log_level, LogLevel::Status);
  EXPECT_EQ(read_run_options({"--headless", "--log-level", "status"}).log_level, LogLevel::Status);
  EXPECT_EQ(read_run_options({"--headless", "--quiet", "--log-level=trace"}).log_level,
            LogLevel::Trace);
}

// valid means the action is Run; the remaining fields are compared only then.
struct LongFormCase {
  const char* name;
  std::vector<std::string> arguments;
  bool valid;
  bool named;
  std::string suffix;
  std::optional<char> separator;
  bool two_key_events;
};

class LongFormsTest : public ::testing::TestWithParam<LongFormCase> {};

TEST_P(LongFormsTest, GiveTheSameStartOptionsAsTheSlashForms) {
  const LongFormCase& c = GetParam();
  const RunOptions options = read_run_options(c.arguments);
  // On a mismatch the refusal text is printed to show why the line was refused or accepted.
  ASSERT_EQ(options.action == RunOptions::Action::Run, c.valid) << options.refusal;
  if (!c.valid) return;
  EXPECT_EQ(options.start.named_instance, c.named);
  EXPECT_EQ(options.start.instance_suffix, c.suffix);
  EXPECT_EQ(options.start.separator, c.separator);
  EXPECT_EQ(options.start.two_key_events, c.two_key_events);
}

// --instance takes its value from the next argument or after "=", with the outer blanks trimmed,
// and it overrides a slash name given earlier in the list. An empty instance is refused. --cmd-sep
// must be a decimal code that fits a character: 256 and ";" are refused.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, LongFormsTest,
    ::testing::Values(
        LongFormCase{"SlashForms",
                     {"/#LINE2#", "/CMD_SEP=059", "/KP2EVENTS"},
                     true,
                     true,
                     "_LINE2",
                     ';',
                     true},
        LongFormCase{"LongForms",
                     {"--instance", "LINE2", "--cmd-sep=59", "--key-events"},
                     true,
                     true,
                     "_LINE2",
                     ';',
                     true},
        LongFormCase{
            "InstanceWithBlanks", {"--instance= A B "}, true, true, "_A B", std::nullopt, false},
        LongFormCase{"LongFormWinsOverSlashForm",
                     {"/#A#", "--instance", "B"},
                     true,
                     true,
                     "_B",
                     std::nullopt,
                     false},
        LongFormCase{"TabAsSeparator", {"--cmd-sep", "9"}, true, false, "", '\t', false},
        LongFormCase{"EmptyInstance", {"--instance="}, false, false, "", std::nullopt, false},
        LongFormCase{
            "SeparatorOutOfRange", {"--cmd-sep", "256"}, false, false, "", std::nullopt, false},
        LongFormCase{
            "SeparatorNotANumber", {"--cmd-sep", ";"}, false, false, "", std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The version text ends with a newline, ready to be printed as it is.
TEST(RunOptions, VersionIsThePackageVersion) { EXPECT_EQ(version_text(), "Tavrin 7.0k\n"); }

}  // namespace
}  // namespace tavrin
