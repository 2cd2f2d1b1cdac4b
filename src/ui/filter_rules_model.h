#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "core/line_settings.h"

namespace tavrin {

// The search and replacement table as one model: a row a rule, the search text in column 0 and
// its replacement in column 1, as the lists LST_TOUCHES(0) and LST_TOUCHES(1) show them. Both
// lists show this one model and share its selection, so a pair is always one row.
class FilterRulesModel : public QAbstractTableModel {
 public:
  enum Column { kSearch = 0, kReplacement = 1 };

  using QAbstractTableModel::QAbstractTableModel;

  void set_rules(const std::vector<FilterRule>& rules);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<FilterRule> rules_;
};

}  // namespace tavrin
