/*
 * Tests the search-and-replace rules the line core applies to each incoming line. The fixture's
 * add_rule appends a pattern and replacement to the settings, and process runs one line through
 * every rule in order. A parameterised table covers each kind of pattern, each case pairing a line
 * and the tag of the source it arrives from with the expected output. The remaining tests cover
 * rule order, tracing, an empty replacement, rule edits between lines, the length limit and
 * ORI_DATA.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "line_core_fixture.h"

namespace tavrin::testing {
namespace {

// name becomes the test name. source is a tag that source::from_tag turns into a source, and its
// result is dereferenced, so every tag here must be one that from_tag knows.
struct RuleCase {
  std::string name;
  std::string pattern;
  std::string replacement;
  std::string line;
  std::string source;
  std::string result;
};

class MatchRules : public LineCoreTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(MatchRules, RewriteTheLine) {
  add_rule(GetParam().pattern, GetParam().replacement);
  EXPECT_EQ(process(GetParam().line, *source::from_tag(GetParam().source)), GetParam().result);
}

// RX_DATA in a replacement stands for the line: "12" becomes "<12>". {LEN,123} reads only two
// digits, so it matches 12 characters. A plain rule replaces each non-overlapping match from the
// left, so "aa" in "aaa" gives "Xa". {IN_ZT_001}7 keeps only the digits of "0012.5kg", which gives
// "00125". A source tag followed by more text acts as a plain rule, so {TCP_RX}1 on "515" gives
// "5X5".
INSTANTIATE_TEST_SUITE_P(
    Kinds, MatchRules,
    ::testing::Values(
        RuleCase{"QuotedMatchesTheWholeLine", "\"12\"", "<RX_DATA>", "12", "ALL", "<12>"},
        RuleCase{"QuotedIgnoresLongerLines", "\"12\"", "<RX_DATA>", "123", "ALL", "123"},
        RuleCase{"QuotedIsCaseSensitive", "\"ab\"", "X", "AB", "ALL", "AB"},
        RuleCase{"TwoQuotesArePlain", "\"\"", "Q", "a\"\"b", "ALL", "aQb"},
        RuleCase{"StartWith", "{START_WITH}AB", "[RX_DATA]", "ABC", "ALL", "[ABC]"},
        RuleCase{"StartWithInAnyCase", "{start_with}AB", "[RX_DATA]", "ABC", "ALL", "[ABC]"},
        RuleCase{"StartWithExpandsEscapes", "{START_WITH}{ASCII:2}", "X",
                 "\x02"
                 "1",
                 "ALL", "X"},
        RuleCase{"StartWithMismatch", "{START_WITH}AB", "X", "CAB", "ALL", "CAB"},
        RuleCase{"InString", "{IN_STRING}B", "X", "ABC", "ALL", "X"},
        RuleCase{"InStringMismatch", "{IN_STRING}Z", "X", "ABC", "ALL", "ABC"},
        RuleCase{"LenOneDigit", "{LEN,8}", "eight", "12345678", "ALL", "eight"},
        RuleCase{"LenOneDigitMismatch", "{LEN,8}", "eight", "1234567", "ALL", "1234567"},
        RuleCase{"LenTwoDigits", "{LEN,12}", "twelve", "123456789012", "ALL", "twelve"},
        RuleCase{"LenThreeDigitsReadsTwo", "{len,123}", "twelve", "123456789012", "ALL", "twelve"},
        RuleCase{"AllRx", "{ALL_RX}", "X RX_DATA", "1", "ALL", "X 1"},
        RuleCase{"SourceRuleOnItsTag", "{SERIAL_RX}", "S:RX_DATA", "1", "COM", "S:1"},
        RuleCase{"SourceRuleOtherTag", "{SERIAL_RX}", "S:RX_DATA", "1", "TCP", "1"},
        RuleCase{"SourceRuleNeverFallsBackToPlain", "{TCP_RX}1", "X", "1", "COM", "1"},
        RuleCase{"SourceRuleWithARestIsPlain", "{TCP_RX}1", "X", "515", "TCP", "5X5"},
        RuleCase{"PluginSource", "{PLUGIN_RX}", "P", "z", "TCPVSP", "P"},
        RuleCase{"ButtonSource", "{BUTTON_RX}", "B", "z", "BUT", "B"},
        RuleCase{"Plain", "a", "b", "banana", "ALL", "bbnbnb"},
        RuleCase{"PlainAtBothEnds", "ab", "X", "abcab", "ALL", "XcX"},
        RuleCase{"PlainOverlappingTakesTheLeftmost", "aa", "X", "aaa", "ALL", "Xa"},
        RuleCase{"PlainInALongLine", "end", "X", std::string(300, 'e') + "end", "ALL",
                 std::string(300, 'e') + "X"},
        RuleCase{"PlainWithACodeZero", std::string("a\0", 2), "X", std::string("ba\0a", 4), "ALL",
                 "bXa"},
        RuleCase{"PlainExpandsEscapes", "{ASCII:13}", "<CR>", "x\r", "ALL", "x<CR>"},
        RuleCase{"PlainReplacementWithRxData", "5", "(RX_DATA)", "15", "ALL", "1(15)"},
        RuleCase{"NumericTriple", "{IN_ZT_001}1", "W=RX_DATA", "1  250  3", "ALL", "W=250"},
        RuleCase{"NumericTripleKeepsDigitsOnly", "{IN_ZT_001}7", "RX_DATA", "ST,7, 0012.5kg 1",
                 "ALL", "00125"},
        RuleCase{"NumericTripleNeedsPositiveFields", "{IN_ZT_001}1", "W", "1 250 0", "ALL",
                 "1 250 0"},
        RuleCase{"NumericTripleFirstFieldMustMatch", "{IN_ZT_001}2", "W", "1 250 3", "ALL",
                 "1 250 3"}),
    [](const auto& info) { return info.param.name; });

// {ALL_RX} turns "1" into "X 1", and the second rule sees that output and turns it into "Y 1".
TEST_F(LineCoreTest, RulesApplyInOrderEachToTheResultOfTheOneBefore) {
  add_rule("{ALL_RX}", "X RX_DATA");
  add_rule("X", "Y");
  EXPECT_EQ(process("1"), "Y 1");
}

TEST_F(LineCoreTest, NumericTripleTracesThePatternInCapitals) {
  add_rule("{in_zt_001}1", "RX_DATA");
  process("1 2 3");
  const std::vector<std::string> trace = take_trace();
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[1], "CMD:{IN_ZT_001}1");
}

// Even with a prefix and suffix set, the line gives an empty string rather than "<>", and the
// journal stays empty.
TEST_F(LineCoreTest, AnEmptyReplacementSwallowsTheLine) {
  core.settings.prefix = "<";
  core.settings.suffix = ">";
  add_rule("\"ABC\"", "");
  EXPECT_EQ(process("ABC"), "");
  EXPECT_TRUE(journal.entries.empty());
}

// Rules are read from the settings for each line, so editing, appending, replacing or clearing
// them shows in the next process call.
TEST_F(LineCoreTest, ChangedRulesTakeEffectFromTheNextLine) {
  add_rule("a", "b");
  EXPECT_EQ(process("a"), "b");
  core.settings.rules[0].replacement = "c";
  EXPECT_EQ(process("a"), "c");
  add_rule("c", "d");
  EXPECT_EQ(process("a"), "d");
  core.settings.rules = {{"a", "e"}};
  EXPECT_EQ(process("a"), "e");
  core.settings.rules.clear();
  EXPECT_EQ(process("a"), "a");
}

// A substitution that would take the line past the limit is not applied at
// all; the rules after it see the text as it was.
TEST_F(LineCoreTest, ASubstitutionBeyondTheLengthLimitIsNotAppliedAtAll) {
  add_rule("{ALL_RX}", "RX_DATARX_DATA");
  add_rule("a", "RX_DATA");  // 2,000 copies of the 2,000-character line: 4 MB
  add_rule("{ALL_RX}", "<RX_DATA>");
  // The first rule turns 1,000 'a's into 2,000. The second would then put that 2,000-character
  // line in place of each of its 2,000 'a's, so it is skipped and traced once with LIMIT:. The
  // third rule then wraps the 2,000 'a's.
  const std::string result = process(std::string(1000, 'a'));
  EXPECT_EQ(result, "<" + std::string(2000, 'a') + ">");
  const std::vector<std::string> trace = take_trace();
  EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                          [](const std::string& line) { return line.starts_with("LIMIT:"); }),
            1);
}

TEST_F(LineCoreTest, AReplacementThatWouldExceedTheLimitIsNotAppliedEither) {
  add_rule("{ALL_RX}", "RX_DATARX_DATARX_DATA");  // 3 x 400,000 characters
  add_rule("{START_WITH}x", "RX_DATA!");
  // Tripling the 400,000 'x's is skipped, so the START_WITH rule sees the received line unchanged
  // and appends "!".
  EXPECT_EQ(process(std::string(400000, 'x')), std::string(400000, 'x') + "!");
}

TEST_F(LineCoreTest, OriDataGivesTheLineAsReceivedAfterEarlierRules) {
  add_rule("A", "B");
  add_rule("{ALL_RX}", "RX_DATA/ORI_DATA");
  // Rule 1 makes RX_DATA "B", while ORI_DATA still gives the received "A".
  EXPECT_EQ(process("A"), "B/A");
}

}  // namespace
}  // namespace tavrin::testing
