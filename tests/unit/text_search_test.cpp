/*
 * Cross-checks the line core's text search and rule table against plain references. find_text is
 * compared with std::string_view::find, and processed lines with replace_all applied rule by rule.
 * all_texts and all_texts_up_to enumerate every string over a small alphabet for the exhaustive
 * checks. A parameterised table covers overlapping needles, outputs that create or remove later
 * matches, empty patterns, non-ASCII bytes and more than 64 rules. A seeded random test then
 * compares 400 generated tables.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/notation.h"
#include "core/text_util.h"
#include "line_core_fixture.h"

namespace tavrin::testing {
namespace {

// Every text of `length` characters drawn from `alphabet`.
std::vector<std::string> all_texts(const std::string& alphabet, size_t length) {
  // Starts from the one empty text, and each round appends every alphabet character to every text.
  // For "ab" and length 3 that gives 2^3 = 8 texts.
  std::vector<std::string> texts{""};
  for (size_t i = 0; i < length; ++i) {
    std::vector<std::string> longer;
    for (const std::string& text : texts) {
      for (char c : alphabet) longer.push_back(text + c);
    }
    texts = std::move(longer);
  }
  return texts;
}

// Collects lengths 0 through length, so "ab" up to 6 gives 1 + 2 + ... + 64 = 127 texts, and up to
// 8 gives 511.
std::vector<std::string> all_texts_up_to(const std::string& alphabet, size_t length) {
  std::vector<std::string> texts;
  for (size_t n = 0; n <= length; ++n) {
    for (std::string& text : all_texts(alphabet, n)) texts.push_back(std::move(text));
  }
  return texts;
}

TEST(FindText, FindsWhatTheStandardSearchFindsFromEveryStart) {
  const std::vector<std::string> needles = all_texts_up_to("ab", 3);
  for (const std::string& text : all_texts_up_to("ab", 6)) {
    for (const std::string& needle : needles) {
      // from runs one past the end, so find_text must also agree with find for starts at and
      // beyond the text's size, including with an empty needle.
      for (size_t from = 0; from <= text.size() + 1; ++from) {
        // ASSERT stops at the first disagreement instead of reporting thousands that follow from
        // it.
        ASSERT_EQ(find_text(text, needle, from), std::string_view(text).find(needle, from))
            << "text \"" << text << "\", needle \"" << needle << "\", from " << from;
      }
    }
  }
}

// The search table tries only the rules whose needle one pass over the line
// may have met; the pass reads the line at every stride-th place, the stride
// set by the shortest needle. The pass must never hide an occurrence: every
// needle up to six characters (strides 1 to 3) on every line up to eight.
TEST_F(LineCoreTest, PlainRulesReplaceExactlyWhatTheSearchReplaces) {
  // One rule slot is added here and overwritten for each pattern, so the table always holds
  // exactly one rule.
  add_rule("", "");
  for (const std::string& pattern : all_texts_up_to("ab", 6)) {
    if (pattern.empty()) continue;
    core.settings.rules[0] = {pattern, "-"};
    for (const std::string& line : all_texts_up_to("ab", 8)) {
      // Each of the 126 non-empty patterns is tried on all 511 lines.
      ASSERT_EQ(process(line), replace_all(line, pattern, "-"))
          << "pattern \"" << pattern << "\", line \"" << line << "\"";
    }
  }
}

struct TableCase {
  std::string name;
  std::vector<std::pair<std::string, std::string>> rules;
  std::string line;
  std::string result;
};

class RuleTables : public LineCoreTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(RuleTables, ApplyEveryRuleThatMatchesInOrder) {
  // Rules are added in the listed order, which is the order in which they apply.
  for (const auto& [pattern, replacement] : GetParam().rules) add_rule(pattern, replacement);
  EXPECT_EQ(process(GetParam().line), GetParam().result);
}

// R100 to R169 map to <0> to <69>: 70 distinct four-character needles, more than 64.
std::vector<std::pair<std::string, std::string>> seventy_rules() {
  std::vector<std::pair<std::string, std::string>> rules;
  for (int i = 0; i < 70; ++i)
    rules.emplace_back("R" + std::to_string(100 + i), "<" + std::to_string(i) + ">");
  return rules;
}

// "AB0" before "AB000" turns "LOT-AB000" into "LOT-x00", and the longer needle no longer matches.
// "a" to "bcd" turns "aa" into "bcdbcd", which the next rule then replaces whole with "Z". An
// empty search text replaces nothing, so "abc" passes through "b" to "c" and "c" to "d", giving
// "add". In the seventy-rule case, "R169" becomes "<69>".
INSTANTIATE_TEST_SUITE_P(
    Prefilter, RuleTables,
    ::testing::Values(
        TableCase{"OverlappingNeedlesTheEarlierRuleFirst",
                  {{"AB0", "x"}, {"AB000", "y"}},
                  "LOT-AB000",
                  "LOT-x00"},
        TableCase{"OverlappingNeedlesTheLongerRuleFirst",
                  {{"AB000", "y"}, {"AB0", "x"}},
                  "LOT-AB000 AB01",
                  "LOT-y x1"},
        TableCase{"AnOutputMakesALaterRuleMatch", {{"a", "bcd"}, {"bcdbcd", "Z"}}, "aa", "Z"},
        TableCase{"AnOutputMakesALaterLongRuleMatch",
                  {{"7", "SEVEN"}, {"SEVENTEEN", "17"}},
                  "7TEEN",
                  "17"},
        TableCase{"AnOutputTakesALaterRulesMatchAway", {{"bc", "x"}, {"abcd", "Z"}}, "abcd", "axd"},
        TableCase{"AnEarlierRuleNeverSeesALaterOutput", {{"Z", "!"}, {"a", "Z"}}, "a", "Z"},
        TableCase{"ShortAndLongNeedlesTogether",
                  {{"LONGNEEDLE", "L"}, {"q", "Q"}, {"NEED", "N"}},
                  "qLONGNEEDLEq NEED",
                  "QLQ N"},
        TableCase{
            "ANeedleEndingTheLine", {{"ABCDEFG", "-"}, {"WXYZUV", "+"}}, "...ABCDEFG", "...-"},
        TableCase{"ALineShorterThanTheGrams", {{"ABCDE", "-"}, {"AB", "+"}}, "AB", "+"},
        TableCase{"EmptySearchTextsBetweenRules",
                  {{"", "never"}, {"b", "c"}, {"", "x"}, {"c", "d"}},
                  "abc",
                  "add"},
        TableCase{"NonAsciiBytes",
                  {{"\xE9t\xE9", "ete"}, {"\xFF\x80", "-"}},
                  "\xE9t\xE9 \xFF\x80\xFF",
                  "ete -\xFF"},
        TableCase{"CodeTwoFiftyThreeMadeIntoBraceEscapes",
                  {{"\xFD", "\xFDP_OUV\xFD"}, {"OUV", "FER"}},
                  "a\xFD"
                  "b",
                  "a}b"},
        TableCase{"InStringAndSourceRulesAmongPlainOnes",
                  {{"ab", "x"}, {"{IN_STRING}xc", "found"}, {"{ALL_RX}", "[RX_DATA]"}},
                  "abc",
                  "[found]"},
        TableCase{"ALongLineTriesEveryRule",
                  {{"ab", "cd"}, {"xcd", "!"}},
                  std::string(2000, 'x') + "ab",
                  std::string(1999, 'x') + "!"},
        TableCase{"ALineGrowingLongAfterASubstitution",
                  {{"a", std::string(1500, 'a') + "b"}, {"bc", "!"}},
                  "ac",
                  std::string(1500, 'a') + "!"},
        TableCase{"MoreThanSixtyFourRules", seventy_rules(), "R169 R100 R164", "<69> <0> <64>"}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

// Random tables of plain rules over a small alphabet with a non-ASCII byte,
// against the rules applied one after the other by the plain search.
TEST_F(LineCoreTest, RandomTablesReplaceWhatTheRulesInTurnReplace) {
  // A fixed seed makes every run draw the same tables and lines, so a failure reported by table
  // number can be repeated.
  std::mt19937 random(32);
  const std::string alphabet = "ab\xE9";
  auto text_of = [&](size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    return text;
  };
  for (int table = 0; table < 400; ++table) {
    core.settings.rules.clear();
    std::vector<std::pair<std::string, std::string>> rules;
    // count is drawn once: 1 to 6 rules, each with a needle of 1 to 7 characters and a replacement
    // of 0 to 3, which may be empty.
    for (size_t count = 1 + random() % 6; rules.size() < count;) {
      rules.emplace_back(text_of(1 + random() % 7), text_of(random() % 4));
      add_rule(rules.back().first, rules.back().second);
    }
    for (int i = 0; i < 10; ++i) {
      const std::string line = text_of(random() % 90);
      std::string expected = line;
      // The reference applies each rule in turn to the whole result of the one before.
      for (const auto& [pattern, replacement] : rules) replace_all(expected, pattern, replacement);
      ASSERT_EQ(process(line), expected) << "table " << table << ", line \"" << line << "\"";
    }
  }
}

}  // namespace
}  // namespace tavrin::testing
