/*
 * Turns the lines of the search, replacement and removal files into filter rules and removal
 * codes, and turns them back into the lines a save writes. The search and replacement files are
 * paired by line index. The removal file holds the port on its first line and the codes after it.
 */
#include "config_files/filter_files.h"

#include "config_files/config_text.h"

namespace tavrin {

namespace {

constexpr int kEmptyLinesThatEndAList = 10;

// Calls `take` with the index of each non-empty line from `first` on, until
// ten empty lines in a row were met.
template <class Take>
void for_each_listed_line(const std::vector<std::string>& lines, size_t first, Take take) {
  // Empty lines are never taken, and a run of ten ends the list. Two patterns separated by nine
  // empty lines are both read; with ten between them, the second is ignored.
  int empty_in_a_row = 0;
  for (size_t index = first; index < lines.size() && empty_in_a_row < kEmptyLinesThatEndAList;
       ++index) {
    if (lines[index].empty()) {
      ++empty_in_a_row;
      continue;
    }
    empty_in_a_row = 0;
    take(index);
  }
}

}  // namespace

std::vector<FilterRule> read_search_tables(const std::vector<std::string>& search_lines,
                                           const std::vector<std::string>& replacement_lines) {
  std::vector<FilterRule> rules;
  for_each_listed_line(search_lines, 0, [&](size_t index) {
    const std::string replacement =
        index < replacement_lines.size() ? replacement_lines[index] : std::string();
    // Search line i pairs with replacement line i, so a missing replacement line gives an empty
    // replacement, and replacement lines beside empty search lines are dropped.
    rules.push_back({search_lines[index], replacement});
  });
  return rules;
}

RemovalFile read_removal_file(const std::vector<std::string>& lines) {
  RemovalFile file;
  // An empty file gives an empty port and no codes.
  if (lines.empty()) {
    file.port.clear();
    return file;
  }
  file.port = lines[0];
  for_each_listed_line(lines, 1,
                       [&](size_t index) { file.codes.push_back(number_text(lines[index])); });
  return file;
}

std::vector<std::string> search_lines_of(const std::vector<FilterRule>& rules) {
  std::vector<std::string> lines;
  // One line per rule in rule order, so at the next read line i of both files again belongs to
  // rule i.
  for (const FilterRule& rule : rules) lines.push_back(rule.pattern);
  return lines;
}

std::vector<std::string> replacement_lines_of(const std::vector<FilterRule>& rules) {
  std::vector<std::string> lines;
  for (const FilterRule& rule : rules) lines.push_back(rule.replacement);
  return lines;
}

std::vector<std::string> removal_lines_of(const std::string& port,
                                          const std::vector<std::string>& codes) {
  // The port goes first and the codes follow, the layout read_removal_file reads.
  std::vector<std::string> lines{port};
  lines.insert(lines.end(), codes.begin(), codes.end());
  return lines;
}

}  // namespace tavrin
