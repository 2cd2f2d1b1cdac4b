#pragma once

#include <QTextBrowser>

namespace tavrin {

// The help window: the password, the sections and the command language in brief.
class HelpWindow : public QTextBrowser {
 public:
  HelpWindow();
  // Back to the first page.
  void first_page();
};

}  // namespace tavrin
