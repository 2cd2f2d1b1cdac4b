/*
 * Edits the search-and-replace rules and the removal codes in the line settings, through input
 * boxes and up to two views. Each edit copies a table, changes the copy and stores it with
 * set_rules or set_removal_codes, which redraw every view. The selected rule is mirrored into the
 * search and replacement settings. A configuration load rechecks both selections, and closing the
 * detached window or moving a rule saves.
 */
#include "presenters/filter_editor.h"

#include <utility>

#include "config_files/config_text.h"
#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

constexpr const char* kSearchPrompt = "Enter the text that you want to search for";
constexpr const char* kReplacementPrompt = "Enter the replacement text and or command(s)";
constexpr const char* kRemovalPrompt =
    "Computers use ASCII code to represent letters and numbers.  For instance the capital letter "
    "A is represented by 65. The capital letter B is 66 ...  Enter the ASCII number to REMOVE (0 "
    "to 255):";
constexpr double kHighestCode = 255;

// Also rejects -1, the value for no selection.
bool valid(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

}  // namespace

FilterEditor::FilterEditor(LineSettings& tables, SettingsModel& settings,
                           Configuration& configuration, InputBox& input)
    : tables_(tables),
      settings_(settings),
      configuration_(configuration),
      input_(input),
      loaded_(configuration.loaded.connect([this] { after_load(); })) {}

template <class Show>
void FilterEditor::for_each_view(Show show) {
  if (panel_ != nullptr) show(*panel_);
  if (detached_ != nullptr) show(*detached_);
}

void FilterEditor::set_panel(FilterEditorView* panel) {
  panel_ = panel;
  // Losing the panel drops the detached window too; a new panel is filled at once.
  if (panel_ == nullptr) detached_ = nullptr;  // the detached window goes with the panel
  if (panel_ != nullptr) show_all();
}

void FilterEditor::detached_opened(FilterEditorView& window) {
  detached_ = &window;
  show_all();
}

void FilterEditor::detached_closed() {
  detached_ = nullptr;
  // Add, edit and delete do not save by themselves; closing the detached window saves whatever was
  // changed.
  configuration_.save();
}

// A configuration file line cannot hold a carriage return or a line feed: one in
// an answer would cut its entry in two and shift every later pair of the tables.
// Each is kept as its escape, which the line processor expands like the character.
std::string FilterEditor::ask(const std::string& prompt, const std::string& title,
                              const std::string& proposal) {
  // Example: "A\r\nB" is kept as "A{ASCII:13}{ASCII:10}B".
  std::string answer = input_.ask(prompt, title, proposal, std::nullopt);
  replace_all(answer, "\r", "{ASCII:13}");
  replace_all(answer, "\n", "{ASCII:10}");
  return answer;
}

void FilterEditor::row_clicked(int row) {
  // Invalid rows are ignored, so an out-of-range click keeps the current selection.
  if (row_guard_ || !valid(row, tables_.rules.size())) return;
  select(row);
}

void FilterEditor::select(int row) {
  // An invalid row clears the selection and fills both settings from a default-constructed rule.
  row_ = valid(row, tables_.rules.size()) ? row : -1;
  const FilterRule none;
  const FilterRule& current = row_ >= 0 ? tables_.rules[static_cast<size_t>(row_)] : none;
  settings_.set(&ProcessingSection::search, current.pattern);
  settings_.set(&ProcessingSection::replacement, current.replacement);
  show_selection();
}

void FilterEditor::show_selection() {
  // The lists report the selection they are given as a click; the guard drops those reports.
  row_guard_ = true;
  for_each_view([this](FilterEditorView& view) { view.select_row(row_); });
  row_guard_ = false;
}

void FilterEditor::removal_clicked(int index) {
  if (!valid(index, tables_.removal_codes.size())) return;
  removal_ = index;
  for_each_view([this](FilterEditorView& view) { view.select_removal(removal_); });
}

void FilterEditor::show_all() {
  for_each_view([this](FilterEditorView& view) {
    // Both tables go to each view whole before the rule selection is set under the guard.
    view.show_tables(tables_.rules.items(), tables_.removal_codes.items());
    view.select_removal(removal_);
  });
  show_selection();
}

void FilterEditor::set_rules(std::vector<FilterRule> rules) {
  tables_.rules = std::move(rules);
  show_all();
}

void FilterEditor::set_removal_codes(std::vector<std::string> codes) {
  tables_.removal_codes = std::move(codes);
  show_all();
}

void FilterEditor::after_load() {
  // A reload may shorten the tables; indices past their new ends are dropped.
  if (!valid(row_, tables_.rules.size())) row_ = -1;
  if (!valid(removal_, tables_.removal_codes.size())) removal_ = -1;
  show_all();
}

void FilterEditor::add_clicked() {
  const std::string search = ask(kSearchPrompt, "Add: Search", "");
  settings_.set(&ProcessingSection::search, search);
  // An empty search ends the add, but the search setting has already been emptied.
  if (search.empty()) return;
  const std::string replacement = ask(kReplacementPrompt, "Add: Replace by", "");
  settings_.set(&ProcessingSection::replacement, replacement);
  std::vector<FilterRule> rules = tables_.rules.items();
  // The new rule goes last; the selection is unchanged.
  rules.push_back({search, replacement});
  set_rules(std::move(rules));
}

void FilterEditor::edit_clicked() {
  if (row_ < 0) return;
  const int row = row_;
  // Selecting first loads the row into the settings, which the input boxes then propose.
  select(row);
  const std::string search =
      ask(kSearchPrompt, "Edit: Search", settings_.get(&ProcessingSection::search));
  if (search.empty()) return;
  const std::string replacement =
      ask(kReplacementPrompt, "Edit: Replace by", settings_.get(&ProcessingSection::replacement));
  // The rows may have changed while the questions were open (a reload).
  if (!valid(row, tables_.rules.size())) return;
  std::vector<FilterRule> rules = tables_.rules.items();
  rules[static_cast<size_t>(row)] = {search, replacement};
  set_rules(std::move(rules));
  select(row);
}

void FilterEditor::delete_clicked() {
  if (row_ < 0) return;
  const auto row = static_cast<size_t>(row_);
  std::vector<FilterRule> rules = tables_.rules.items();
  rules.erase(rules.begin() + static_cast<std::ptrdiff_t>(row));
  // Cleared before set_rules, so show_all does not select an index that is now past the end.
  row_ = -1;
  set_rules(std::move(rules));
  // The row above is selected, or row 0: deleting row 3 selects 2, deleting row 0 selects 0, and
  // an emptied table leaves no selection.
  select(row > 0 ? static_cast<int>(row) - 1 : 0);
}

void FilterEditor::move_clicked(int index) {
  if (row_ < 0) return;
  // Index 0 moves the rule up and any other value moves it down; the selection follows the rule.
  const int target = index == 0 ? row_ - 1 : row_ + 1;
  if (!valid(target, tables_.rules.size())) return;
  std::vector<FilterRule> rules = tables_.rules.items();
  std::swap(rules[static_cast<size_t>(row_)], rules[static_cast<size_t>(target)]);
  set_rules(std::move(rules));
  select(target);
  configuration_.save();
}

void FilterEditor::add_removal_clicked() {
  const std::string answer = trim_blanks(ask(kRemovalPrompt, "ASCII to Remove", ""));
  // Empty answers and those read as above 255 are refused; number_text gives the stored value.
  if (answer.empty() || read_number(answer) > kHighestCode) return;
  std::vector<std::string> codes = tables_.removal_codes.items();
  codes.push_back(number_text(answer));
  set_removal_codes(std::move(codes));
}

void FilterEditor::delete_removal_clicked() {
  if (!valid(removal_, tables_.removal_codes.size())) return;
  std::vector<std::string> codes = tables_.removal_codes.items();
  codes.erase(codes.begin() + removal_);
  // The removal selection is cleared, not moved to a neighbour.
  removal_ = -1;
  set_removal_codes(std::move(codes));
}

}  // namespace tavrin
