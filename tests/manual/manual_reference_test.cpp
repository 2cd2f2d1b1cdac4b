// The manual's reference pages against the program's own tables: every command the program
// registers has an entry in commands.md that says truly whether it runs in --filter, every
// command that runs there has a runnable example, and every key name is in keys.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>

#include "core/search_table.h"
#include "desktop/key_sequence_translation.h"
#include "manual_pages.h"
#include "recording_desktop.h"
#include "wiring/filter_commands.h"
#include "wiring/keyboard_wiring.h"
#include "wiring/program.h"

namespace tavrin::testing {
namespace {

constexpr const char* kCommandPage = "commands.md";
constexpr const char* kKeyPage = "keys.md";

class SilentMessageBox : public MessageBox {
 public:
  void show(const std::string&, const std::string&, MessageIcon) override {}
};

// The program in a drive root of its own, so that nothing of the machine's is touched.
class TemporaryDriveRoot {
 public:
  TemporaryDriveRoot()
      : path_(std::filesystem::temp_directory_path() /
              ("tavrin-manual-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    ::setenv("TAVRIN_ROOT", path_.c_str(), 1);
  }
  ~TemporaryDriveRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path path_;
};

// The commands of the desktop program: every subsystem that registers commands is installed
// here, the desktop without a display (nothing is shown or typed), the keyboard on a recording
// desktop in place of the X display.
std::set<std::string> program_commands() {
  TemporaryDriveRoot root;
  SilentMessageBox messages;
  Program program(messages);
  program.install_channels();
  ::unsetenv("DISPLAY");
  program.install_keyboard();
  RecordingDesktop desktop;
  program.typing = std::make_unique<KeyboardWiring>(program.core, desktop, program.keyboard);
  const std::vector<std::string> names = program.core.commands.names();
  program.typing.reset();
  return {names.begin(), names.end()};
}

// The commands --filter knows.
std::set<std::string> filter_commands() {
  TemporaryDriveRoot root;
  SilentMessageBox messages;
  Program program(messages);
  const FilterCommands closed_channels(program.core);
  const std::vector<std::string> names = program.core.commands.names();
  return {names.begin(), names.end()};
}

// One entry of the command reference: a "### " heading naming one or more commands in
// backticks ("`{ADD[` and `{SUM[`", "`{ANSWER01}` to `{ANSWER25}`") and what its
// "In `--filter`:" line says.
struct CommandEntry {
  std::vector<std::string> names;
  size_t line = 0;
  std::string filter;   // "runs", "traced and removed", "not available", or empty when missing
  std::string heading;  // as written after "### "
  std::string form;     // the first code span of the entry's first line that starts with one
  std::string summary;  // the rest of that paragraph's first sentence
};

// "`{SUB[a,b,format]}`: *a* − *b*, written with ... . More." -> "*a* − *b*, written with ...",
// with "|" escaped for a table cell. A second form ("`{ADD[...]}` and `{SUM[...]}`") and the
// mark "(whole)" are not part of the sentence.
std::string summary_of(const std::string& paragraph) {
  std::string rest = paragraph.substr(paragraph.find('`', 1) + 1);
  for (const char* joint : {" and `", " to `"}) {
    if (rest.starts_with(joint)) rest = rest.substr(rest.find('`', std::strlen(joint)) + 1);
  }
  if (rest.starts_with(" (whole)")) rest = rest.substr(8);
  const size_t sentence_end = rest.find(". ");
  if (sentence_end != std::string::npos) rest.resize(sentence_end);
  if (rest.ends_with(".")) rest.pop_back();
  const size_t first = rest.find_first_not_of(": ");
  rest = first == std::string::npos ? std::string() : rest.substr(first);
  std::string escaped;
  for (char c : rest) escaped += c == '|' ? std::string("\\|") : std::string(1, c);
  return escaped;
}

// "`{ANSWER01}` to `{ANSWER25}`" stands for the 25 names between.
std::vector<std::string> names_in_heading(const std::string& heading) {
  static const std::regex name_pattern("`(\\{[^`]+)`");
  static const std::regex range_pattern("`\\{([A-Z_]+)(\\d+)\\}` to `\\{\\1(\\d+)\\}`");
  std::vector<std::string> names;
  std::smatch range;
  if (std::regex_search(heading, range, range_pattern)) {
    const int digits = static_cast<int>(range[2].length());
    for (int n = std::stoi(range[2]); n <= std::stoi(range[3]); ++n) {
      std::string number = std::to_string(n);
      number.insert(0, static_cast<size_t>(std::max(0, digits - static_cast<int>(number.size()))),
                    '0');
      names.push_back("{" + range[1].str() + number + "}");
    }
    return names;
  }
  for (std::sregex_iterator it(heading.begin(), heading.end(), name_pattern), end; it != end;
       ++it) {
    names.push_back((*it)[1]);
  }
  return names;
}

std::vector<CommandEntry> command_entries(const ManualPage& page) {
  static const std::regex filter_pattern(
      "In `--filter`:\\**\\s*(runs|traced and removed|not available)");
  std::vector<CommandEntry> entries;
  for (size_t i = 0; i < page.lines.size(); ++i) {
    const std::string& line = page.lines[i];
    if (line.starts_with("### ")) {
      entries.push_back({names_in_heading(line), i + 1, "", line.substr(4), "", ""});
    } else if (line.starts_with("#")) {
      entries.push_back({{}, i + 1, "", "", "", ""});  // a section of its own, no entry
    } else if (!entries.empty() && entries.back().form.empty() && line.starts_with("`{")) {
      entries.back().form = line.substr(0, line.find('`', 1) + 1);
      if (line.substr(entries.back().form.size()).starts_with(" (whole)")) {
        entries.back().form += " (whole)";
      }
      std::string paragraph = line;
      for (size_t next = i + 1; next < page.lines.size() && !page.lines[next].empty(); ++next) {
        paragraph += " " + page.lines[next];
      }
      entries.back().summary = summary_of(paragraph);
    } else if (std::smatch match;
               !entries.empty() && std::regex_search(line, match, filter_pattern)) {
      entries.back().filter = match[1];
    }
  }
  std::erase_if(entries, [](const CommandEntry& entry) { return entry.names.empty(); });
  return entries;
}

constexpr const char* kIndexBegin =
    "<!-- The index of commands is generated from the entries below by tavrin_manual_tests; "
    "run them with TAVRIN_UPDATE_MANUAL=1 to write it. -->";
constexpr const char* kIndexEnd = "<!-- End of the index of commands. -->";

// The table at the top of the command reference: one row per entry, in the order of the page.
std::vector<std::string> command_index(const std::vector<CommandEntry>& entries) {
  std::vector<std::string> rows{"| Command | Written | What it does | In `--filter` |",
                                "|---|---|---|---|"};
  for (const CommandEntry& entry : entries) {
    rows.push_back("| " + entry.heading + " | " + entry.form + " | " + entry.summary + " | " +
                   entry.filter + " |");
  }
  return rows;
}

// The commands that some runnable example of the manual uses.
bool used_in_an_example(const std::vector<ManualExample>& examples, const std::string& name) {
  for (const ManualExample& example : examples) {
    for (const auto& [pattern, replacement] : example.rules) {
      if (pattern.find(name) != std::string::npos || replacement.find(name) != std::string::npos) {
        return true;
      }
    }
    for (const std::string& input : example.inputs) {
      if (input.find(name) != std::string::npos) return true;
    }
  }
  return false;
}

class ManualReferenceTest : public ::testing::Test {
 protected:
  std::vector<ManualPage> pages = manual_pages();
  std::vector<CommandEntry> entries = command_entries(manual_page(pages, kCommandPage));
};

TEST_F(ManualReferenceTest, EveryCommandOfTheProgramHasAnEntry) {
  std::set<std::string> documented;
  for (const CommandEntry& entry : entries)
    documented.insert(entry.names.begin(), entry.names.end());
  std::set<std::string> registered = program_commands();
  const std::set<std::string> in_filter = filter_commands();
  registered.insert(in_filter.begin(), in_filter.end());
  ASSERT_GT(registered.size(), 40u) << "the program's command table was not found";
  for (const std::string& name : registered) {
    EXPECT_TRUE(documented.contains(name))
        << "The command \"" << name << "\" is registered in the program's command table but "
        << "docs/manual/" << kCommandPage << " has no entry for it. Add one there: a heading "
        << "\"### `" << name << "`\", its arguments, what it does, an \"In `--filter`:\" line "
        << "(runs, traced and removed, or not available) and, when it runs in --filter, a "
        << "```tavrin-example block that uses it.";
  }
}

TEST_F(ManualReferenceTest, EachEntrySaysTrulyWhetherItsCommandRunsInTheFilter) {
  const std::set<std::string> in_filter = filter_commands();
  const std::vector<ManualExample> examples = manual_examples(pages);
  for (const CommandEntry& entry : entries) {
    const std::string place =
        "docs/manual/" + std::string(kCommandPage) + ", line " + std::to_string(entry.line);
    ASSERT_FALSE(entry.filter.empty())
        << place << ": the entry has no \"In `--filter`:\" line (runs, traced and removed, or "
        << "not available)";
    bool example_found = false;
    for (const std::string& name : entry.names) {
      const bool known = in_filter.contains(name);
      EXPECT_EQ(known, entry.filter != "not available")
          << place << ": " << name << (known ? " is known to" : " is not known to")
          << " --filter, but its entry says \"" << entry.filter << "\"";
      example_found = example_found || used_in_an_example(examples, name);
    }
    if (entry.filter == "runs") {
      EXPECT_TRUE(example_found) << place << ": " << entry.names.front()
                                 << " runs in --filter but no ```tavrin-example block uses it";
    }
  }
}

// The kind of a rule as the program decides it, with the source of a source rule.
std::string kind_of(const std::string& pattern) {
  const SearchTable::Rule rule = SearchTable::compile({pattern, ""});
  switch (rule.kind) {
    case SearchTable::Kind::Quoted:
      return "quoted";
    case SearchTable::Kind::StartWith:
      return "{START_WITH}";
    case SearchTable::Kind::InString:
      return "{IN_STRING}";
    case SearchTable::Kind::NumericTriple:
      return "{IN_ZT_001}";
    case SearchTable::Kind::Length:
      return "{LEN,";
    case SearchTable::Kind::AllRx:
      return "{ALL_RX}";
    case SearchTable::Kind::Source:
      return "source " + std::string(source::tag(*rule.source));
    case SearchTable::Kind::Plain:
      return "plain";
  }
  return "unknown";
}

TEST_F(ManualReferenceTest, TheIndexOfCommandsIsGeneratedFromTheEntries) {
  const ManualPage& page = manual_page(pages, kCommandPage);
  const auto begin = std::find(page.lines.begin(), page.lines.end(), kIndexBegin);
  const auto end = std::find(begin, page.lines.end(), kIndexEnd);
  ASSERT_TRUE(begin != page.lines.end() && end != page.lines.end())
      << "docs/manual/" << kCommandPage << " must hold the index between the lines\n"
      << kIndexBegin << "\n"
      << kIndexEnd;
  const std::vector<std::string> written(begin + 1, end);
  const std::vector<std::string> generated = command_index(entries);
  if (written == generated) return;

  if (std::getenv("TAVRIN_UPDATE_MANUAL") != nullptr) {
    std::vector<std::string> lines(page.lines.begin(), begin + 1);
    lines.insert(lines.end(), generated.begin(), generated.end());
    lines.insert(lines.end(), end, page.lines.end());
    std::ofstream file(std::filesystem::path(TAVRIN_MANUAL_DIR) / kCommandPage, std::ios::binary);
    for (const std::string& line : lines) file << line << "\n";
    std::cout << "The index of commands in docs/manual/" << kCommandPage << " was written.\n";
    return;
  }
  std::string table;
  for (const std::string& row : generated) table += row + "\n";
  ADD_FAILURE() << "The index of commands in docs/manual/" << kCommandPage
                << " differs from its entries. Run tavrin_manual_tests with "
                << "TAVRIN_UPDATE_MANUAL=1 to write it, or put this between its marker lines:\n"
                << table;
}

TEST_F(ManualReferenceTest, EveryKindOfRuleHasARunnableExample) {
  std::set<std::string> shown;
  for (const ManualExample& example : manual_examples(pages)) {
    for (const auto& rule : example.rules) shown.insert(kind_of(rule.first));
  }
  for (const std::string kind : {"quoted", "{START_WITH}", "{IN_STRING}", "{IN_ZT_001}", "{LEN,",
                                 "{ALL_RX}", "plain", "source COM", "source FIL", "source TCP",
                                 "source TCPVSP", "source USB", "source KB", "source BUT"}) {
    EXPECT_TRUE(shown.contains(kind))
        << "No ```tavrin-example block of the manual has a rule of the kind " << kind
        << ": add one to docs/manual/filter-table.md";
  }
}

TEST_F(ManualReferenceTest, EveryKeyNameIsInTheKeyPage) {
  std::string text;
  for (const std::string& line : manual_page(pages, kKeyPage).lines) text += line + "\n";
  for (const std::string_view token : key_sequence_tokens()) {
    const std::string quoted = "`" + std::string(token) + "`";
    EXPECT_NE(text.find(quoted), std::string::npos)
        << "The key name " << token << " is not in docs/manual/" << kKeyPage
        << ": add it there, written " << quoted;
  }
}

TEST(ManualHeadingTest, NamesARangeOrEachCommandInBackticks) {
  EXPECT_EQ(names_in_heading("### `{ADD[` and `{SUM[`"),
            (std::vector<std::string>{"{ADD[", "{SUM["}));
  const std::vector<std::string> answers = names_in_heading("### `{ANSWER01}` to `{ANSWER25}`");
  ASSERT_EQ(answers.size(), 25u);
  EXPECT_EQ(answers.front(), "{ANSWER01}");
  EXPECT_EQ(answers[8], "{ANSWER09}");
  EXPECT_EQ(answers.back(), "{ANSWER25}");
}

}  // namespace
}  // namespace tavrin::testing
