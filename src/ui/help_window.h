#pragma once

#include <QDialog>
#include <QTextBrowser>

namespace tavrin {

// The help window: the password, the sections and the command language in brief. It closes
// with its Close button and with Escape, also when it is modal.
class HelpWindow : public QDialog {
 public:
  explicit HelpWindow(QWidget* parent);
  // Back to the first page.
  void first_page();

 private:
  QTextBrowser* text_;
};

}  // namespace tavrin
