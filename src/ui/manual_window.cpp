#include "ui/manual_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

const QUrl ManualWindow::kContents("qrc:/manual/index.md");

QUrl ManualWindow::page_url(const QString& page) { return QUrl("qrc:/manual/" + page); }

namespace {

QPushButton* tool_button(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAccessibleName(caption);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

ManualWindow::ManualWindow() : browser_(new QTextBrowser(this)) {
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
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(contents, &QPushButton::clicked, this, [this] { browser_->setSource(kContents); });
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);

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
  if (browser_->source() != page) browser_->setSource(page, QTextDocument::MarkdownResource);
  show();
  raise();
  activateWindow();
}

}  // namespace tavrin
