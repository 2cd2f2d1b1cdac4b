// The manual window on the embedded pages: every page opens, every link between pages leads to
// a page, and the buttons walk the pages visited.
#include "ui/manual_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>

namespace tavrin {
namespace {

// Lists the Markdown files embedded under the ":/manual" resource prefix, sorted by name, so the
// tests visit each page the window can show; other files and directories are left out.
QStringList manual_pages() { return QDir(":/manual").entryList({"*.md"}, QDir::Files, QDir::Name); }

// The link addresses written in the page shown.
QStringList links_of(const QTextDocument& document) {
  // Walks every block and every fragment of the rendered page and keeps the href of each anchor
  // fragment with a non-empty address. A link split across differently formatted fragments gives
  // one entry per fragment, so duplicates are kept.
  QStringList links;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      if (format.isAnchor() && !format.anchorHref().isEmpty()) links << format.anchorHref();
    }
  }
  return links;
}

// The pictures the page shows.
QStringList pictures_of(const QTextDocument& document) {
  QStringList pictures;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      // The image name is the source as the page wrote it, often relative, so callers resolve it
      // against the page's own address before checking it.
      if (format.isImageFormat()) pictures << format.toImageFormat().name();
    }
  }
  return pictures;
}

TEST(ManualWindowTest, OpensOnTheContentsPage) {
  ManualWindow window;
  window.open();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.browser().source(), ManualWindow::kContents);
  EXPECT_TRUE(window.browser().toPlainText().contains("Tavrin operator's manual"));
  // At least twelve links on the contents page and at least twelve embedded pages, so losing pages
  // or contents entries fails here.
  EXPECT_GE(links_of(*window.browser().document()).size(), 12) << "the contents lead to each page";
  EXPECT_GE(manual_pages().size(), 12);
}

TEST(ManualWindowTest, EveryPageOpensAndEveryLinkAndPictureIsFound) {
  ManualWindow window;
  qsizetype pictures_shown = 0;
  for (const QString& page : manual_pages()) {
    // Each page is opened through page_url so its relative links and pictures resolve against that
    // page's own address.
    window.open(ManualWindow::page_url(page));
    const QTextDocument& document = *window.browser().document();
    // A page with 200 characters of text or fewer is taken as empty or not loaded.
    EXPECT_GT(document.toPlainText().size(), 200) << page.toStdString();
    // A page is rendered as Markdown, not shown as its source.
    EXPECT_FALSE(document.toPlainText().startsWith("# ")) << page.toStdString();
    for (const QString& link : links_of(document)) {
      // Resolving turns a relative link such as "keys.md" into the embedded page beside the
      // current one; prefixing ":" to its path gives the resource path QFile::exists checks.
      const QUrl target = ManualWindow::page_url(page).resolved(QUrl(link));
      if (target.scheme() != "qrc") continue;  // web and mail addresses leave the window
      EXPECT_TRUE(QFile::exists(":" + target.path()))
          << page.toStdString() << " links to " << link.toStdString() << ", which is no page";
    }
    // Counted over all pages, so the final check needs four pictures somewhere in the manual, not
    // on one page.
    pictures_shown += pictures_of(document).size();
    for (const QString& picture : pictures_of(document)) {
      const QUrl target = ManualWindow::page_url(page).resolved(QUrl(picture));
      EXPECT_TRUE(QFile::exists(":" + target.path()))
          << page.toStdString() << " shows " << picture.toStdString() << ", which is not embedded";
    }
  }
  EXPECT_GE(pictures_shown, 4) << "the screenshots of the window are shown";
}

TEST(ManualWindowTest, ScreenshotsAreShownNoWiderThanThePage) {
  ManualWindow window;
  window.open(ManualWindow::page_url("main-window.md"));
  const QTextDocument& document = *window.browser().document();
  int pictures = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextImageFormat format = fragment.fragment().charFormat().toImageFormat();
      // toImageFormat on a text fragment gives an invalid format, so only pictures are counted and
      // measured.
      if (!format.isValid()) continue;
      ++pictures;
      // Each picture must be wider than 300 pixels yet no wider than the viewport; the zero scroll
      // range below then shows nothing forces sideways scrolling.
      EXPECT_GT(format.width(), 300) << format.name().toStdString();
      EXPECT_LE(format.width(), window.browser().viewport()->width())
          << format.name().toStdString();
    }
  }
  EXPECT_GE(pictures, 3);
  EXPECT_EQ(window.browser().horizontalScrollBar()->maximum(), 0);
}

TEST(ManualWindowTest, BackAndContentsWalkThePagesVisited) {
  ManualWindow window;
  window.open();
  // The buttons are found by object name, so renaming them stops the test at the ASSERTs instead
  // of at a null dereference.
  auto* back = window.findChild<QPushButton*>("B_MANUAL_BACK");
  auto* contents = window.findChild<QPushButton*>("B_MANUAL_CONTENTS");
  ASSERT_NE(back, nullptr);
  ASSERT_NE(contents, nullptr);
  // The first page has no earlier page, so Back starts disabled.
  EXPECT_FALSE(back->isEnabled());

  // Navigating the browser directly must still record history, which enables Back.
  window.browser().setSource(ManualWindow::page_url("commands.md"));
  EXPECT_TRUE(back->isEnabled());
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(window.browser().source(), ManualWindow::kContents);

  window.browser().setSource(ManualWindow::page_url("keys.md"));
  // Contents goes to kContents from any page, not only one step back.
  QTest::mouseClick(contents, Qt::LeftButton);
  EXPECT_EQ(window.browser().source(), ManualWindow::kContents);
}

}  // namespace
}  // namespace tavrin
