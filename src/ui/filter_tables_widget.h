#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "presenters/filter_editor.h"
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
  QListWidget* list(const char* name, const QString& tip);
  QPushButton* button(const char* name, const QString& caption, const QString& tip,
                      void (FilterEditor::*operation)());
  QToolButton* picture_button(const QString& name, const QString& tip,
                              void (*drawing)(QPainter&, const QRectF&, const QPalette&));

  FilterEditor& editor_;
  SettingBinder binder_;
  QListWidget* search_;       // LST_TOUCHES(0)
  QListWidget* replacement_;  // LST_TOUCHES(1)
  QListWidget* remove_list_;
};

}  // namespace tavrin
