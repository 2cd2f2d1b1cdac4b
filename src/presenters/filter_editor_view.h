#pragma once

#include <string>
#include <vector>

#include "core/line_settings.h"

namespace tavrin {

// One window of the filter table editor: the panel FR_CFG_FILTERING, and the
// detached window F_DATA_FILTERING while it is open.
class FilterEditorView {
 public:
  virtual ~FilterEditorView() = default;
  // LST_TOUCHES(0), LST_TOUCHES(1) and LST_REMOVE_CAR, whole and in order.
  virtual void show_tables(const std::vector<FilterRule>& rules,
                           const std::vector<std::string>& removal_codes) = 0;
  // The same row selected in both tables and scrolled to the same place; -1 selects none.
  // The view may report the selection back: the row guard ignores it.
  virtual void select_row(int row) = 0;
  virtual void select_removal(int index) = 0;
};

}  // namespace tavrin
