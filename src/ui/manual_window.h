#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

namespace tavrin {

// The operator's manual, read from the program's own resources: it works from the build folder
// and installed, without a browser or a network. Links between its pages stay in the window;
// web and mail addresses go to the desktop's own program for them.
class ManualWindow : public QWidget {
 public:
  // The manual's first page, the table of contents.
  static const QUrl kContents;
  // A page of the manual by its file name ("keys.md").
  static QUrl page_url(const QString& page);

  // A window of its own; with a parent, the window manager keeps it above that window.
  explicit ManualWindow(QWidget* parent = nullptr);

  // Shows the window on the page (the contents by default), in front of the others.
  void open(const QUrl& page = kContents);
  QTextBrowser& browser() { return *browser_; }

 private:
  QTextBrowser* browser_;
};

}  // namespace tavrin
