#include "platform/qt/window_raising.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>

namespace tavrin {

namespace {

// Before the window manager has framed a window its frame is unknown: room for a title bar
// and borders is kept all the same.
constexpr int kAssumedTitleHeight = 32;
constexpr int kAssumedBorder = 6;

QMargins frame_margins(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect inside = window.geometry();
  if (frame != inside) {
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
  }
  if (window.windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
  return {kAssumedBorder, kAssumedTitleHeight, kAssumedBorder, kAssumedBorder};
}

}  // namespace

QWidget* opening_window(QWidget* fallback) {
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (fallback != nullptr && fallback->isVisible() && !fallback->isMinimized()) {
    return fallback->window();
  }
  return nullptr;
}

void attach_to_opener(QWidget& window, QWidget* opener) {
  if (opener == nullptr || window.parentWidget() != nullptr) return;
  QWidget* parent = opener->window();
  if (parent == &window) return;
  // X11 names the parent (WM_TRANSIENT_FOR) of dialogs and tool windows only.
  Qt::WindowFlags flags = window.windowFlags();
  if ((flags & Qt::WindowType_Mask) == Qt::Widget || (flags & Qt::WindowType_Mask) == Qt::Window) {
    flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
  }
  window.setParent(parent, flags);
}

void fit_on_screen(QWidget& window) {
  const QScreen* screen =
      window.screen() != nullptr ? window.screen() : QApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QMargins margins = frame_margins(window);
  const QSize room(area.width() - margins.left() - margins.right(),
                   area.height() - margins.top() - margins.bottom());
  if (window.width() > room.width() || window.height() > room.height()) {
    window.resize(std::min(window.width(), room.width()), std::min(window.height(), room.height()));
  }
  // move() places the frame's top left corner.
  const int frame_width = window.width() + margins.left() + margins.right();
  const int frame_height = window.height() + margins.top() + margins.bottom();
  const QPoint corner = window.frameGeometry().topLeft();
  // A window that cannot shrink enough keeps its top left corner on the screen.
  const int left = std::max(area.left(), std::min(corner.x(), area.right() + 1 - frame_width));
  const int top = std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - frame_height));
  if (left != corner.x() || top != corner.y()) window.move(left, top);
}

void bring_forward(QWidget& window) {
  const QWidget* parent =
      window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
  if (parent != nullptr && parent->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
      !window.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    window.setWindowFlag(Qt::WindowStaysOnTopHint);  // hides a shown window; shown again below
  }
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  fit_on_screen(window);
  window.raise();
  window.activateWindow();
}

}  // namespace tavrin
