/*
 * Serves a copy of the filter rules as a flat two-column table. set_rules swaps the whole list
 * inside a model reset, so attached views drop their old rows and selection. data answers only the
 * display role: column 0 gives the pattern, and any other column gives the replacement, both
 * through shown_entry.
 */
#include "ui/filter_rules_model.h"

#include "ui/shown_text.h"

namespace tavrin {

void FilterRulesModel::set_rules(const std::vector<FilterRule>& rules) {
  beginResetModel();
  rules_ = rules;
  endResetModel();
}

int FilterRulesModel::rowCount(const QModelIndex& parent) const {
  // Only the invisible root has rows, so views see a flat table.
  return parent.isValid() ? 0 : static_cast<int>(rules_.size());
}

int FilterRulesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant FilterRulesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  const FilterRule& rule = rules_[static_cast<size_t>(index.row())];
  return shown_entry(index.column() == kSearch ? rule.pattern : rule.replacement);
}

}  // namespace tavrin
