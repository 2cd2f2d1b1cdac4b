/*
 * Tests the scanner that finds and runs brace commands in a processed line. It uses two commands
 * registered on the core for the test: ECHO, which wraps its argument in angle brackets and
 * records it, and GROW, which replaces itself with two copies of itself. The tests cover the order
 * of nested calls, the rescanning of results and braces or brackets without a pair. They also
 * cover case, the pass limit and where PREFIX and SUFIX commands put their text.
 */
#include "core/command_scan.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "line_core_fixture.h"

namespace tavrin::testing {
namespace {

// Records the argument text each call of a test command received.
class CommandScan : public LineCoreTest {
 protected:
  CommandScan() {
    // Registered with its opening bracket, so ECHO takes its argument up to the closing "]}".
    registered += core.commands.add("{ECHO[", [this](CommandCall& call) {
      arguments.push_back(call.argument_text());
      call.replace("<" + call.argument_text() + ">");
    });
    // GROW keeps doubling, so only the pass limit ends its scan.
    registered +=
        core.commands.add("{GROW}", [](CommandCall& call) { call.replace("{GROW}{GROW}"); });
  }
  std::vector<std::string> arguments;
};

TEST_F(CommandScan, RunsNestedCommandsInnermostAndLeftmostFirst) {
  // Inner commands run first, left to right, so the outer ECHO receives the already replaced
  // "a<b><c>".
  EXPECT_EQ(process("{ECHO[a{ECHO[b]}{ECHO[c]}]}"), "<a<b><c>>");
  EXPECT_EQ(arguments, (std::vector<std::string>{"b", "c", "a<b><c>"}));
}

TEST_F(CommandScan, KeyNamesInsideArgumentsReachTheCommandAsText) {
  EXPECT_EQ(process("{ECHO[A{ENTER}]}{TAB}"), "<A{ENTER}>{TAB}");
  EXPECT_EQ(arguments, (std::vector<std::string>{"A{ENTER}"}));
}

TEST_F(CommandScan, AResultIsScannedAgain) {
  clipboard.set_text("{STRING_RIGHT[abc,1]}");
  // The clipboard's text is scanned again, so STRING_RIGHT runs on it and keeps the last character
  // of "abc".
  EXPECT_EQ(process("{ECHO[{CLIPBOARD}]}"), "<c>");
}

TEST_F(CommandScan, UnclosedAndStrayBracesStayAsTheyAre) {
  EXPECT_EQ(process("a{b"), "a{b");
  EXPECT_EQ(process("a}b{"), "a}b{");
  EXPECT_EQ(process("{x{ECHO[1]}"), "{x<1>");
  EXPECT_EQ(process("{ECHO[open"), "{ECHO[open");
}

TEST_F(CommandScan, ABracketCommandWithoutItsClosingPairIsPassedOver) {
  EXPECT_EQ(process("{ECHO[x} y"), "{ECHO[x} y");
  EXPECT_EQ(process("{ECHO[x}{CURPREFIX}"), "{ECHO[x}");
  EXPECT_TRUE(arguments.empty());
}

TEST_F(CommandScan, TheArgumentsRunToTheFirstClosingPair) {
  // The argument runs to the first "]}", so the inner ECHO's text becomes part of the outer one's
  // argument.
  EXPECT_EQ(process("{ECHO[x} {ECHO[y]}"), "<x} {ECHO[y>");
}

TEST_F(CommandScan, CommandNamesAreCaseSensitive) {
  EXPECT_EQ(process("{echo[x]}{curtime}"), "{echo[x]}{curtime}");
}

TEST_F(CommandScan, StopsAfterFiveHundredPassesAndKeepsWhatIsLeft) {
  const std::string result = process("{GROW}");
  EXPECT_NE(result.find("{GROW}"), std::string::npos);
  // When scanning stops, no escape marker for an opening brace is left in the result.
  EXPECT_EQ(result.find(kOpenBraceEscape), std::string::npos);
  // The result stays within a bound set by the pass limit.
  EXPECT_LE(result.size(), 6u * kMaxScanPasses * 2);
}

TEST_F(CommandScan, PrefixAndSufixCommandsTakeThePlaceOfThePrefixOrTheSuffix) {
  core.settings.prefix = "P";
  core.settings.suffix = "S";
  // Each PREFIX text takes the place of the configured "P", the later one ahead of the earlier,
  // while the configured suffix stays.
  EXPECT_EQ(process("x{PREFIX[1]}y{PREFIX[2]}"), "21xyS");
  EXPECT_EQ(process("a{SUFIX[!]}b"), "Pab!");
  // The time of day is given in seconds: 13*3600 + 4*60 + 5 = 47045, shown as 13:04:05.
  loop.set_time_of_day(13 * 3600 + 4 * 60 + 5);
  EXPECT_EQ(process("{PREFIX[T=]}{CURTIME}{SUFIX[.]}"), "T=13:04:05.");
}

// Lines without a brace skip the placement search; what the prefix brings still counts.
TEST_F(CommandScan, APrefixsOwnSufixCommandMovesToTheEndOfALineWithoutBraces) {
  core.settings.suffix = "S";
  for (const auto& [prefix, line, expected] : std::vector<std::array<std::string, 3>>{
           {"<{SUFIX[>]}", "abc", "<abc>"},
           {"{ASCII:60}", "abc", "<abcS"},
           {"<", "abc", "<abcS"},
           {"<", "{SUFIX[>]}abc", "<abc>"},
       }) {
    core.settings.prefix = prefix;
    // A SUFIX inside the prefix replaces the configured "S". "{ASCII:60}" brings only "<", so "S"
    // stays.
    EXPECT_EQ(process(line), expected) << prefix << " " << line;
  }
}

}  // namespace
}  // namespace tavrin::testing
