#pragma once

#include "base/change_signal.h"
#include "config_files/configuration.h"
#include "platform/input_box.h"
#include "presenters/filter_editor_view.h"

namespace tavrin {

// The editor of the search and replacement tables, the removal list, prefix
// and suffix. The tables live in the line processor's settings, so every edit
// applies to the next line; they reach the files when the configuration is
// saved (a move, the closing of the detached window, the panel's OK).
// The panel and the detached window are two views of one selection: a click
// in either selects the row in both.
class FilterEditor {
 public:
  FilterEditor(LineSettings& tables, SettingsModel& settings, Configuration& configuration,
               InputBox& input);
  FilterEditor(const FilterEditor&) = delete;
  FilterEditor& operator=(const FilterEditor&) = delete;

  // The panel shows the tables for the life of the window; null when it is gone, together
  // with the detached window.
  void set_panel(FilterEditorView* panel);
  // F_DATA_FILTERING loaded: it shows the tables too until it closes.
  void detached_opened(FilterEditorView& window);
  void detached_closed();  // and saves the configuration

  void row_clicked(int row);        // LST_TOUCHES(0) or LST_TOUCHES(1), either window
  void removal_clicked(int index);  // LST_REMOVE_CAR, either window
  void add_clicked();               // B_ADD
  void edit_clicked();              // B_EDIT
  void delete_clicked();            // B_DEL
  void move_clicked(int index);     // B_SEARCH_MOVE(0) up, B_SEARCH_MOVE(1) down
  void add_removal_clicked();       // B_ADD_REMOVE_CAR
  void delete_removal_clicked();    // B_DEL_REMOVE_CAR

 private:
  std::string ask(const std::string& prompt, const std::string& title, const std::string& proposal);
  // Row `row` becomes the current entry (INP_INPUT, INP_OUTPUT); -1 for none.
  void select(int row);
  void show_selection();
  void show_all();
  void set_rules(std::vector<FilterRule> rules);
  void set_removal_codes(std::vector<std::string> codes);
  void after_load();
  template <class Show>
  void for_each_view(Show show);

  LineSettings& tables_;
  SettingsModel& settings_;
  Configuration& configuration_;
  InputBox& input_;
  FilterEditorView* panel_ = nullptr;
  FilterEditorView* detached_ = nullptr;
  int row_ = -1;
  int removal_ = -1;
  bool row_guard_ = false;
  ChangeSignal::Connection loaded_;
};

}  // namespace tavrin
