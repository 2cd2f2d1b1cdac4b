#pragma once

#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "presenters/filter_editor.h"
#include "ui/filter_rules_model.h"
#include "ui/setting_binder.h"

namespace tavrin {

// The controls of the filter table editor, shown in the panel FR_CFG_FILTERING
// and in the detached window F_DATA_FILTERING: the paired search and
// replacement lists, the removal list, their buttons, prefix and suffix.
// Every click goes to the one editor; the lists show what it says.
class FilterTablesWidget : public QWidget, public FilterEditorView {
 public:
  FilterTablesWidget(QWidget* parent, FilterEditor& editor, SettingsModel& settings,
                     std::function<void()> open_manual);

  // FilterEditorView
  void show_tables(const std::vector<FilterRule>& rules,
                   const std::vector<std::string>& removal_codes) override;
  void select_row(int row) override;
  void select_removal(int index) override;

 private:
  // One list of the pair: the model's column, under the control name.
  QListView* rule_list(const char* name, const QString& tip, FilterRulesModel::Column column);
  template <class List>
  List* list(List* list, const char* name, const QString& tip);
  QPushButton* button(const char* name, const QString& caption, const QString& tip,
                      void (FilterEditor::*operation)());
  QToolButton* picture_button(const QString& name, const QString& tip,
                              void (*drawing)(QPainter&, const QRectF&, const QPalette&));

  FilterEditor& editor_;
  SettingBinder binder_;
  FilterRulesModel rules_;
  QListView* search_;       // LST_TOUCHES(0)
  QListView* replacement_;  // LST_TOUCHES(1), sharing the search list's selection
  QListWidget* remove_list_;
};

}  // namespace tavrin
