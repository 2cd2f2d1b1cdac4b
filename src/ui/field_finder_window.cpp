/*
 * Shows the field finder's texts and list, and sends the action click and list double clicks, as
 * row numbers, to FieldFinder. The layout is built once in the constructor; show_topmost fills the
 * texts and brings the window up, and show_list replaces the entries only when they changed.
 */
#include "ui/field_finder_window.h"

#include <QVBoxLayout>

#include "platform/qt/code_page.h"

namespace tavrin {

FieldFinderWindow::FieldFinderWindow() {
  setObjectName("F_FieldF");
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  // The five steps are stacked with the front window's title after the second, and the button,
  // list caption and list after the third.
  for (int i = 0; i < 5; ++i) {
    steps_[i] = new QLabel;
    steps_[i]->setObjectName(QString("AFF_STEP(%1)").arg(i + 1));
    steps_[i]->setWordWrap(true);
    layout->addWidget(steps_[i]);
    if (i == 1) {
      window_label_ = new QLabel;
      window_label_->setObjectName("AFF_WIN_MAIN");
      window_label_->setAccessibleName("Application in front");
      window_label_->setStyleSheet("font-weight: bold");
      layout->addWidget(window_label_);
    }
    if (i == 2) {
      action_ = new QPushButton;
      action_->setObjectName("B_FIND");
      layout->addWidget(action_);
      list_caption_ = new QLabel;
      list_caption_->setObjectName("AFF_LIST");
      layout->addWidget(list_caption_);
      List1 = new QListWidget;
      List1->setObjectName("List1");
      List1->setMinimumHeight(160);
      layout->addWidget(List1);
      // The caption is the list's buddy, so a shortcut in its text moves focus to the list.
      list_caption_->setBuddy(List1);
    }
  }
  resize(420, 480);
}

void FieldFinderWindow::connect_logic(FieldFinder& logic) {
  connect(action_, &QPushButton::clicked, this, [&logic] { logic.action_clicked(); });
  connect(List1, &QListWidget::itemDoubleClicked, this,
          [this, &logic](QListWidgetItem* item) { logic.entry_double_clicked(List1->row(item)); });
}

void FieldFinderWindow::show_topmost(const FinderTexts& texts) {
  setWindowTitle(to_unicode(texts.title));
  setAccessibleName(to_unicode(texts.title));
  for (int i = 0; i < 5; ++i) steps_[i]->setText(to_unicode(texts.steps[i]));
  action_->setText(to_unicode(texts.action));
  action_->setAccessibleName(to_unicode(texts.action));
  list_caption_->setText(to_unicode(texts.list_caption));
  List1->setAccessibleName(to_unicode(texts.list_caption));
  show();
  raise();
}

void FieldFinderWindow::show_window_title(const std::string& title) {
  window_label_->setText(to_unicode(title));
}

void FieldFinderWindow::show_list_caption(const std::string& caption) {
  list_caption_->setText(to_unicode(caption));
}

void FieldFinderWindow::show_list(const std::vector<std::string>& entries) {
  // Read before clear, which drops the selection.
  const int row = List1->currentRow();
  QStringList items;
  for (const std::string& entry : entries) items << to_unicode(entry);
  QStringList shown;
  for (int i = 0; i < List1->count(); ++i) shown << List1->item(i)->text();
  if (shown == items) return;  // a refill that found nothing new keeps the selection
  List1->clear();
  List1->addItems(items);
  // Example: with row 3 selected and a new list of 2 entries, no row is selected again.
  if (row >= 0 && row < List1->count()) List1->setCurrentRow(row);
}

}  // namespace tavrin
