/*
 * A top-level window holding one content widget below a pin bar, starting on top of other windows.
 * The pin's "tag" property holds the on-top state; set_on_top changes the window flags only when
 * they differ from it. open() calls the opened callback only when the window was hidden, and every
 * close calls the closed callback.
 */
#include "ui/detached_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>

#include "platform/qt/window_raising.h"
#include "ui/control_names.h"
#include "ui/tool_pictures.h"
#include "ui/twips.h"
#include "ui/vector_icon.h"

namespace tavrin {

DetachedWindow::DetachedWindow(const Names& names, QSize minimum_twips,
                               std::function<void()> opened, std::function<void()> closed)
    : QWidget(nullptr, Qt::Window),
      pin_(new QToolButton(this)),
      layout_(new QVBoxLayout(this)),
      opened_(std::move(opened)),
      closed_(std::move(closed)) {
  name_control(this, names.window, names.title);
  setWindowTitle(names.title);
  setMinimumSize(pixels(minimum_twips.width()), pixels(minimum_twips.height()));
  name_control(pin_, names.pin_button, names.pin_tip, names.pin_tip);
  pin_->setAutoRaise(true);
  pin_->setIconSize(QSize(20, 20));
  connect(pin_, &QToolButton::clicked, this, [this] { toggle_on_top(); });

  layout_->setContentsMargins(8, 4, 8, 8);
  auto* bar = new QHBoxLayout;
  bar->addStretch();
  bar->addWidget(pin_);
  layout_->addLayout(bar);
  set_on_top(true);
}

void DetachedWindow::set_content(QWidget* content) {
  content->setParent(this);
  layout_->addWidget(content, 1);
}

void DetachedWindow::open() {
  const bool was_open = isVisible();
  set_on_top(true);
  bring_forward(*this);
  // On an already shown window open only raises it, so the owner hears opened once per showing.
  if (!was_open && opened_) opened_();
}

bool DetachedWindow::on_top() const { return pin_->property("tag").toString() == "0"; }

void DetachedWindow::toggle_on_top() { set_on_top(!on_top()); }

void DetachedWindow::set_on_top(bool on_top) {
  pin_->setProperty("tag", on_top ? "0" : "1");
  pin_->setIcon(vector_icon(on_top ? tool_pictures::pin_top : tool_pictures::pin_back));
  // Setting an unchanged flag would hide and reshow the window for nothing, so that case ends
  // after the icon.
  if (on_top == windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
  // A changed flag hides the window: it is shown again where it was.
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
  if (shown) show();
}

void DetachedWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (closed_) closed_();
}

}  // namespace tavrin
