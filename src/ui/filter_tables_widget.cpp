/*
 * Builds the filter editor's controls and serves as the editor's view. Two QListViews show the two
 * columns of one FilterRulesModel and share one selection model. Their scroll bars are tied, so a
 * rule always lines up with its replacement. Every button and selection change calls a
 * FilterEditor method. The editor sends data back through show_tables, select_row and
 * select_removal, which block signals where needed so these updates do not return to the editor as
 * clicks. The prefix and suffix fields are bound straight to settings.
 */
#include "ui/filter_tables_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>

#include "ui/control_names.h"
#include "ui/flow_pictures.h"
#include "ui/shown_text.h"
#include "ui/tool_pictures.h"
#include "ui/vector_icon.h"

namespace tavrin {

FilterTablesWidget::FilterTablesWidget(QWidget* parent, FilterEditor& editor,
                                       SettingsModel& settings, std::function<void()> open_manual)
    : QWidget(parent), editor_(editor), binder_(settings) {
  search_ = rule_list("LST_TOUCHES(0)", "Search", FilterRulesModel::kSearch);
  replacement_ = rule_list("LST_TOUCHES(1)", "Replace By", FilterRulesModel::kReplacement);
  // Both views must already show the same model, because Qt refuses a selection model built on
  // another model.
  replacement_->setSelectionModel(search_->selectionModel());
  remove_list_ =
      list(new QListWidget(this), "LST_REMOVE_CAR", "ASCII codes removed from every line");
  // Since the selection model is shared, a click in either list reaches row_clicked.
  connect(search_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { editor_.row_clicked(current.row()); });
  connect(remove_list_, &QListWidget::currentRowChanged, this,
          [this](int index) { editor_.removal_clicked(index); });
  // The pairs stay side by side however either list is scrolled.
  for (auto [from, to] : {std::pair{search_, replacement_}, std::pair{replacement_, search_}}) {
    connect(from->verticalScrollBar(), &QScrollBar::valueChanged, to->verticalScrollBar(),
            &QScrollBar::setValue);
  }

  auto* moves = new QHBoxLayout;
  moves->setSpacing(4);
  moves->addWidget(
      button("B_ADD", "Add", "Add a search and replace entry", &FilterEditor::add_clicked));
  moves->addWidget(
      button("B_EDIT", "Edit", "Edit the selected terminal", &FilterEditor::edit_clicked));
  moves->addWidget(
      button("B_DEL", "Delete", "Delete the selected entry", &FilterEditor::delete_clicked));
  auto* up =
      picture_button("B_SEARCH_MOVE(0)", "Move the selected entry up", tool_pictures::arrow_up);
  auto* down =
      picture_button("B_SEARCH_MOVE(1)", "Move the selected entry down", tool_pictures::arrow_down);
  // Argument 0 moves the entry up and 1 moves it down, matching the n in B_SEARCH_MOVE(n).
  connect(up, &QToolButton::clicked, this, [this] { editor_.move_clicked(0); });
  connect(down, &QToolButton::clicked, this, [this] { editor_.move_clicked(1); });
  moves->addWidget(up);
  moves->addWidget(down);
  moves->addStretch();

  auto* removals = new QHBoxLayout;
  removals->setSpacing(4);
  removals->addWidget(button("B_ADD_REMOVE_CAR", "Add", "Add an ASCII code to remove",
                             &FilterEditor::add_removal_clicked));
  removals->addWidget(button("B_DEL_REMOVE_CAR", "REMOVE", "Remove the selected ASCII code",
                             &FilterEditor::delete_removal_clicked));

  auto* prefix_suffix = new QHBoxLayout;
  prefix_suffix->setSpacing(4);
  // Numbers the help buttons B_HELP_PREF_SUF(0) and B_HELP_PREF_SUF(1), in loop order.
  int help_index = 0;
  for (const auto& [caption, name] :
       {std::pair{"Prefix:", "INP_PREFIX"}, std::pair{"Sufix:", "INP_SUFFIX"}}) {
    auto* field = new QLineEdit(this);
    // chopped(1) drops the colon. "Prefix:" gives the caption "Prefix" and the tip "Prefix added
    // to every line".
    const QString tip = QString(caption).chopped(1) + " added to every line";
    name_control(field, name, QString(caption).chopped(1), tip);
    binder_.bind_text(field, name);
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    auto* help = picture_button(QString("B_HELP_PREF_SUF(%1)").arg(help_index++), "Manual",
                                flow_pictures::help);
    // Both help buttons open the same manual page.
    connect(help, &QToolButton::clicked, this, open_manual);
    prefix_suffix->addWidget(label);
    prefix_suffix->addWidget(field, 1);
    prefix_suffix->addWidget(help);
  }

  // Row 0 holds the headings and row 1 the three lists. Row 2 holds the rule buttons across
  // columns 0–1 and the removal buttons under column 2. Row 3 holds prefix and suffix across all
  // three columns.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  grid->addWidget(new QLabel("Search", this), 0, 0, Qt::AlignHCenter);
  grid->addWidget(new QLabel("Replace By", this), 0, 1, Qt::AlignHCenter);
  grid->addWidget(new QLabel("Remove", this), 0, 2, Qt::AlignHCenter);
  grid->addWidget(search_, 1, 0);
  grid->addWidget(replacement_, 1, 1);
  grid->addWidget(remove_list_, 1, 2);
  grid->addLayout(moves, 2, 0, 1, 2);
  grid->addLayout(removals, 2, 2);
  grid->addLayout(prefix_suffix, 3, 0, 1, 3);
  // The 3:3:1 stretch keeps the removal list narrow, and row 1 takes all spare height.
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(1, 1);
}

QListView* FilterTablesWidget::rule_list(const char* name, const QString& tip,
                                         FilterRulesModel::Column column) {
  auto* view = list(new QListView(this), name, tip);
  view->setModel(&rules_);
  // The view shows only this column of the shared model.
  view->setModelColumn(column);
  // A click selects the whole rule, so the other list of the pair shows it too.
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  return view;
}

template <class List>
List* FilterTablesWidget::list(List* list, const char* name, const QString& tip) {
  // The tip is used both as the visible caption argument and as the tip.
  name_control(list, name, tip, tip);
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setMinimumWidth(40);
  return list;
}

QPushButton* FilterTablesWidget::button(const char* name, const QString& caption,
                                        const QString& tip, void (FilterEditor::*operation)()) {
  auto* button = new QPushButton(caption, this);
  name_control(button, name, caption, tip);
  // Turning auto-default off stops the button from becoming a dialog's default button, where Enter
  // in a field would press it.
  button->setAutoDefault(false);
  // Calls the given FilterEditor member on the one editor, so every button shares this wiring.
  connect(button, &QPushButton::clicked, this, [this, operation] { (editor_.*operation)(); });
  return button;
}

QToolButton* FilterTablesWidget::picture_button(const QString& name, const QString& tip,
                                                void (*drawing)(QPainter&, const QRectF&,
                                                                const QPalette&)) {
  auto* button = new QToolButton(this);
  name_control(button, name, tip, tip);
  button->setIcon(vector_icon(drawing));
  button->setAutoRaise(true);
  return button;
}

void FilterTablesWidget::show_tables(const std::vector<FilterRule>& rules,
                                     const std::vector<std::string>& removal_codes) {
  {
    // The model reset can change the current row. Blocking the shared selection model keeps that
    // change from reaching the editor as a click. The block ends at the closing brace.
    const QSignalBlocker quiet(search_->selectionModel());
    rules_.set_rules(rules);
  }
  // clear() and addItem change the current row, and the blocker keeps removal_clicked from being
  // called.
  const QSignalBlocker quiet(remove_list_);
  remove_list_->clear();
  for (const std::string& code : removal_codes) remove_list_->addItem(shown_entry(code));
}

void FilterTablesWidget::select_row(int row) {
  // The shared selection reports this as a click; the editor's row guard drops the report.
  search_->selectionModel()->setCurrentIndex(
      rules_.index(row, FilterRulesModel::kSearch),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // Copies the search list's scroll position, so the pair stays side by side after the jump.
  replacement_->verticalScrollBar()->setValue(search_->verticalScrollBar()->value());
}

void FilterTablesWidget::select_removal(int index) {
  // A row the editor chose is not reported back to it as a click.
  const QSignalBlocker quiet(remove_list_);
  remove_list_->setCurrentRow(index);
}

}  // namespace tavrin
