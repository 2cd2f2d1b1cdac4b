/*
 * Shows the manual's Markdown pages from the qrc:/manual/ resources in a text browser, with
 * Contents, Back and Forward buttons above it. The buttons drive the browser's history, and its
 * backwardAvailable and forwardAvailable signals enable Back and Forward. Each change of source
 * runs fit_pictures, which narrows pictures wider than the viewport. open raises the window before
 * it loads a page, so the fitting measures the shown viewport, and it loads nothing when that page
 * is already showing.
 */
#include "ui/manual_window.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "platform/qt/window_raising.h"

namespace tavrin {

const QUrl ManualWindow::kContents("qrc:/manual/index.md");

// The name is appended as given: "keys.md" becomes qrc:/manual/keys.md, with no check that the
// page exists.
QUrl ManualWindow::page_url(const QString& page) { return QUrl("qrc:/manual/" + page); }

namespace {

// Screenshots are shown no wider than the page, so the page never scrolls sideways.
void fit_pictures(QTextBrowser& browser) {
  QTextDocument& document = *browser.document();
  // The document margin comes off both sides: a 740 pixel viewport with a margin of 4 leaves 732.
  const int page_width =
      browser.viewport()->width() - 2 * static_cast<int>(document.documentMargin());
  // Pictures are gathered first and resized afterwards, so the document is not edited while its
  // blocks are walked.
  std::vector<std::pair<QTextFragment, QImage>> pictures;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
      if (!format.isValid()) continue;
      // Relative picture names are resolved against the current page's address.
      const QUrl address = browser.source().resolved(QUrl(format.name()));
      QImage image = QImage::fromData(
          browser.loadResource(QTextDocument::ImageResource, address).toByteArray());
      // Pictures that fail to load or already fit keep their format.
      if (!image.isNull() && image.width() > page_width)
        pictures.emplace_back(it.fragment(), image);
    }
  }
  for (const auto& [fragment, image] : pictures) {
    QTextImageFormat format = fragment.charFormat().toImageFormat();
    format.setWidth(page_width);
    // The height is scaled with the width to keep the proportions: 1464 by 900 into 732 gives 450.
    format.setHeight(static_cast<qreal>(image.height()) * page_width / image.width());
    QTextCursor cursor(&document);
    // The cursor selects exactly the fragment of the picture, so only its format is replaced.
    cursor.setPosition(fragment.position());
    cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
  }
}

QPushButton* tool_button(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAccessibleName(caption);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Without a parent the manual is an ordinary top-level window.
ManualWindow::ManualWindow(QWidget* parent)
    // A dialog to the window manager, so that it stays above its parent; resizable and
    // minimisable all the same.
    : QWidget(parent, parent != nullptr
                          ? Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint
                          : Qt::Window),
      browser_(new QTextBrowser(this)) {
  setObjectName("F_MANUAL");
  setWindowTitle("Tavrin Manual");
  setAccessibleName("Tavrin Manual");
  resize(760, 620);

  browser_->setObjectName("TXT_MANUAL");
  browser_->setAccessibleName("Manual page");
  browser_->setOpenExternalLinks(true);  // web and mail addresses; manual pages stay here

  QPushButton* contents = tool_button("B_MANUAL_CONTENTS", "Contents", this);
  QPushButton* back = tool_button("B_MANUAL_BACK", "Back", this);
  QPushButton* forward = tool_button("B_MANUAL_FORWARD", "Forward", this);
  // Both stay disabled until the browser reports history in that direction.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(contents, &QPushButton::clicked, this, [this] { browser_->setSource(kContents); });
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
  // Pictures are fitted only when the page changes, not when the window is resized later.
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] { fit_pictures(*browser_); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
}

void ManualWindow::open(const QUrl& page) {
  bring_forward(*this);  // first, so that pictures are fitted to the page's real width
  // An unchanged page is not reloaded, which leaves the history and the current scroll position as
  // they are.
  if (browser_->source() != page) browser_->setSource(page, QTextDocument::MarkdownResource);
}

}  // namespace tavrin
