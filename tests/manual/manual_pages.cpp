/*
 * Reads every .md page of the manual directory into lines, sorted by file name. manual_examples
 * scans those lines for tavrin-example fences and turns each block's "key: value" lines into a
 * ManualExample. When a block cannot be run, the reason goes into the example's error field
 * instead of being thrown. output_matches and with_visible_controls help check the examples: the
 * first compares a produced line with an expected one, and the second makes control characters
 * printable in messages.
 */
#include "manual_pages.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tavrin::testing {

namespace {

constexpr const char* kExampleFence = "```tavrin-example";

// The file is read in binary, so a CRLF page keeps its '\r'; dropping it here lets lines compare
// equal to "```". A file that cannot be opened gives an empty vector.
std::vector<std::string> read_lines(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Only spaces are skipped, not tabs. A line of spaces alone gives "".
std::string trim_left(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// "commands.md", 120 -> "commands_md_line_120": a test name gtest accepts.
std::string test_name_of(const std::string& page, size_t line) {
  std::string name = page;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name + "_line_" + std::to_string(line);
}

// Each line splits at its first colon, so "output like: ##:##" gives the key "output like" and the
// value "##:##". A line without a colon is its own key with an empty value. Later checks overwrite
// error, so only the last problem found is kept. For example, a block with no input and one output
// reports "0 input lines but 1 output lines".
ManualExample read_example(const std::string& page, size_t first_line,
                           const std::vector<std::string>& block) {
  ManualExample example;
  example.place = page + ", line " + std::to_string(first_line);
  example.test_name = test_name_of(page, first_line);
  bool rule_open = false;
  for (size_t i = 0; i < block.size(); ++i) {
    const std::string& line = block[i];
    if (trim_left(line).empty()) continue;
    const size_t colon = line.find(':');
    const std::string key = colon == std::string::npos ? line : line.substr(0, colon);
    const std::string value = colon == std::string::npos ? "" : trim_left(line.substr(colon + 1));
    if (key == "search") {
      // The new rule is still added, and the unanswered search before it keeps an empty
      // replacement.
      if (rule_open) example.error = "a search without its replace before line " + line;
      example.rules.emplace_back(value, "");
      rule_open = true;
    } else if (key == "replace") {
      if (!rule_open) example.error = "a replace without its search: " + line;
      // The guard keeps back() off an empty vector when a replace comes first. Otherwise the
      // replace fills the last rule, even one that already had a replacement.
      if (!example.rules.empty()) example.rules.back().second = value;
      rule_open = false;
    } else if (key == "remove") {
      example.removals.push_back(value);
    } else if (key == "prefix") {
      example.prefix = value;
    } else if (key == "suffix") {
      example.suffix = value;
    } else if (key == "source") {
      example.source = value;
    } else if (key == "separator") {
      example.separator = value;
    } else if (key == "input") {
      example.inputs.push_back(value);
    } else if (key == "output") {
      example.outputs.push_back({value, false});
    } else if (key == "output like") {
      example.outputs.push_back({value, true});
    } else {
      example.error = "an unknown line: " + line;
    }
  }
  if (rule_open) example.error = "the last search has no replace";
  if (example.inputs.empty()) example.error = "no input line";
  if (example.inputs.size() != example.outputs.size()) {
    example.error = std::to_string(example.inputs.size()) + " input lines but " +
                    std::to_string(example.outputs.size()) + " output lines";
  }
  return example;
}

}  // namespace

std::vector<ManualPage> manual_pages() {
  std::vector<ManualPage> pages;
  // Throws filesystem_error if the directory is missing. Sorting fixes the order, which
  // directory_iterator leaves unspecified.
  for (const auto& entry : std::filesystem::directory_iterator(TAVRIN_MANUAL_DIR)) {
    if (entry.path().extension() != ".md") continue;
    pages.push_back({entry.path().filename().string(), read_lines(entry.path())});
  }
  std::sort(pages.begin(), pages.end(),
            [](const ManualPage& a, const ManualPage& b) { return a.name < b.name; });
  return pages;
}

const ManualPage& manual_page(const std::vector<ManualPage>& pages, const std::string& name) {
  for (const ManualPage& page : pages) {
    if (page.name == name) return page;
  }
  throw std::runtime_error("the manual has no page " + name);
}

std::vector<ManualExample> manual_examples(const std::vector<ManualPage>& pages) {
  std::vector<ManualExample> examples;
  for (const ManualPage& page : pages) {
    for (size_t i = 0; i < page.lines.size(); ++i) {
      // Only a line exactly equal to the fence counts, so an indented fence or one with trailing
      // spaces is not an example.
      if (page.lines[i] != kExampleFence) continue;
      const size_t first = i + 1;
      std::vector<std::string> block;
      for (++i; i < page.lines.size() && page.lines[i] != "```"; ++i)
        block.push_back(page.lines[i]);
      examples.push_back(read_example(page.name, first, block));
      // An unclosed block runs to the page's end, and this error replaces any error read_example
      // set.
      if (i == page.lines.size()) examples.back().error = "the block is never closed";
    }
  }
  return examples;
}

bool output_matches(const ManualExample::Expected& expected, const std::string& output) {
  // Without hash mode the strings must be equal. With it, the lengths must match, each '#' needs
  // one ASCII digit, and every other character must be equal. For example, "##:##" matches "09:41"
  // but not "9:41" or "0a:41".
  if (!expected.digits_as_hash) return expected.text == output;
  if (expected.text.size() != output.size()) return false;
  for (size_t i = 0; i < output.size(); ++i) {
    const bool digit = output[i] >= '0' && output[i] <= '9';
    if (expected.text[i] == '#' ? !digit : expected.text[i] != output[i]) return false;
  }
  return true;
}

std::string with_visible_controls(const std::string& text) {
  std::string visible;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // Codes 0 and 127 pass unchanged; a tab (9) becomes "{ASCII:9}", the form examples use for
    // control characters.
    if (code >= 1 && code <= 31) {
      visible += "{ASCII:" + std::to_string(code) + "}";
    } else {
      visible += c;
    }
  }
  return visible;
}

}  // namespace tavrin::testing
