#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "presenters/field_finder.h"

namespace tavrin {

// F_FieldF on the screen: the five steps, the title of the application in
// front (AFF_WIN_MAIN), the list of its controls (List1) and the action button.
class FieldFinderWindow : public QWidget, public FieldFinderView {
 public:
  FieldFinderWindow();
  // The logic the clicks go to; set once, before the window is first shown.
  void connect_logic(FieldFinder& logic);

  void show_topmost(const FinderTexts& texts) override;
  void close_window() override { hide(); }
  bool shown() const override { return isVisible(); }
  void show_window_title(const std::string& title) override;
  void show_list_caption(const std::string& caption) override;
  void show_list(const std::vector<std::string>& entries) override;
  int selected() const override { return List1->currentRow(); }

 private:
  QLabel* steps_[5] = {};
  QLabel* window_label_ = nullptr;
  QLabel* list_caption_ = nullptr;
  QListWidget* List1 = nullptr;
  QPushButton* action_ = nullptr;
};

}  // namespace tavrin
