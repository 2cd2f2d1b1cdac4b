// Every rule-table example of the operator's manual, run through the built `tavrin --filter`:
// an example whose output differs fails with its place in the manual.
#include <gtest/gtest.h>

#include <sstream>

#include "base/code_page.h"
#include "manual_pages.h"
#include "tavrin_process.h"

namespace tavrin::testing {
namespace {

// The manual is UTF-8; configuration files are code-page text.
std::string crlf(const std::vector<std::string>& lines) {
  // Every line, the last one too, ends with CR LF.
  std::string bytes;
  for (const std::string& line : lines) bytes += utf8_to_cp1252(line) + "\r\n";
  return bytes;
}

std::vector<std::string> output_lines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream stream(output);
  // getline splits on LF only, so a CR before it stays in the line and shows in the comparison.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The configuration an example describes, in a drive root of its own.
void write_configuration(const TemporaryRoot& root, const ManualExample& example) {
  std::vector<std::string> search;
  std::vector<std::string> replace;
  for (const auto& [pattern, replacement] : example.rules) {
    search.push_back(pattern);
    replace.push_back(replacement);
  }
  std::vector<std::string> removal{"1"};  // the serial port number, then the codes
  removal.insert(removal.end(), example.removals.begin(), example.removals.end());
  // The example's prefix and suffix become the fourth and fifth lines, after three fixed ones.
  root.write("Velmora.CFG/GENERAL.CFG", crlf({".2", "", " 1 ", example.prefix, example.suffix}));
  root.write("Velmora.CFG/TOUCHE_INP.CFG", crlf(search));
  root.write("Velmora.CFG/TOUCHE_OUT.CFG", crlf(replace));
  root.write("Velmora.CFG/TOUCHE_REM.CFG", crlf(removal));
}

}  // namespace

// A failing example is named by its place in the manual.
void PrintTo(const ManualExample& example, std::ostream* os) { *os << example.place; }

namespace {

class ManualExampleTest : public ::testing::TestWithParam<ManualExample> {};

TEST_P(ManualExampleTest, GivesTheOutputTheManualShows) {
  const ManualExample& example = GetParam();
  // An example the manual parser could not read fails here with its parse error instead of being
  // run.
  ASSERT_TRUE(example.error.empty()) << example.place << ": " << example.error;

  TemporaryRoot root;
  write_configuration(root, example);
  std::vector<std::string> arguments{"--filter", "--source", example.source};
  // The separator argument is passed only when the example names one.
  if (!example.separator.empty()) arguments.push_back("/CMD_SEP=" + example.separator);
  std::string input;
  // Inputs are joined with LF, one per line, and the whole text is written before input is closed.
  for (const std::string& line : example.inputs) input += line + "\n";
  // LC_ALL is set to a UTF-8 locale so the run does not depend on the test machine's locale.
  const std::vector<std::string> outputs =
      output_lines(run_to_end(root, arguments, input, {{"LC_ALL", "C.UTF-8"}}));

  // A count mismatch stops the test before the line-by-line loop indexes example.outputs.
  ASSERT_EQ(outputs.size(), example.outputs.size())
      << example.place << ": the example gives another number of lines";
  for (size_t i = 0; i < outputs.size(); ++i) {
    // Control characters become {ASCII:n} markers before comparing, so a tab shows as {ASCII:9}.
    const std::string shown = with_visible_controls(outputs[i]);
    EXPECT_TRUE(output_matches(example.outputs[i], shown))
        << example.place << ": the input " << example.inputs[i] << "\n  gives   " << shown
        << "\n  manual: " << example.outputs[i].text;
  }
}

// Each instantiated test takes the example's own test name.
std::string name_of(const ::testing::TestParamInfo<ManualExample>& info) {
  return info.param.test_name;
}

// Examples are collected from the manual pages when the suite is registered, giving one test per
// example.
INSTANTIATE_TEST_SUITE_P(Manual, ManualExampleTest,
                         ::testing::ValuesIn(manual_examples(manual_pages())), name_of);

TEST(ManualExamplesTest, TheOutputMayStandForDigitsWithHashes) {
  // A hash matches one digit only when the pattern's flag is true, and the lengths must agree
  // exactly.
  EXPECT_TRUE(output_matches({"##:##:##", true}, "07:05:59"));
  EXPECT_FALSE(output_matches({"##:##:##", true}, "07:05:5x"));
  EXPECT_FALSE(output_matches({"##:##", true}, "07:05:59"));
  EXPECT_FALSE(output_matches({"##", false}, "07"));
  EXPECT_EQ(with_visible_controls("A\r\n\tB"), "A{ASCII:13}{ASCII:10}{ASCII:9}B");
}

TEST(ManualExamplesTest, AMalformedBlockIsNamedWithItsPlace) {
  const std::vector<ManualPage> pages{
      {"keys.md", {"text", "```tavrin-example", "search: A", "input: A", "```"}}};
  const std::vector<ManualExample> examples = manual_examples(pages);
  ASSERT_EQ(examples.size(), 1u);
  EXPECT_EQ(examples[0].place, "keys.md, line 2");
  EXPECT_FALSE(examples[0].error.empty());
}

}  // namespace
}  // namespace tavrin::testing
