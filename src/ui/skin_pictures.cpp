/*
 * Puts skin pictures on controls through small helper objects parented to the control:
 * PictureOverlay replaces a control's painting with a pixmap, and PressedIcon swaps a button's
 * icon while it is held down. Each helper carries a fixed object name, so helper_of reuses an
 * existing one instead of adding a second. show_skin_picture also updates an existing
 * PressedIcon's normal icon, so releasing the button restores the new picture.
 */
#include "ui/skin_pictures.h"

#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace tavrin {

namespace {

// Paints the picture over the control's own drawing.
class PictureOverlay : public QObject {
 public:
  // Parented to the control, it is deleted with the control; it filters the control's own events.
  explicit PictureOverlay(QWidget* control) : QObject(control), control_(control) {
    setObjectName("skin_picture");
    control->installEventFilter(this);
  }
  void set(const QPixmap& picture) {
    picture_ = picture;
    control_->update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning true on a paint event stops the control's own painting; every other event passes
    // on.
    if (watched != control_ || event->type() != QEvent::Paint) return false;
    QPainter painter(control_);
    // The pixmap is drawn at its natural size from the top left; one that was never set draws
    // nothing.
    painter.drawPixmap(0, 0, picture_);
    return true;
  }

 private:
  QWidget* control_;
  QPixmap picture_;
};

// Swaps a button's icon for its pressed-state picture while it is held down.
class PressedIcon : public QObject {
 public:
  // The icon the button has at creation is the one restored on release until set_normal changes
  // it.
  explicit PressedIcon(QAbstractButton* button) : QObject(button), normal_(button->icon()) {
    setObjectName("skin_pressed_picture");
    connect(button, &QAbstractButton::pressed, this, [this, button] {
      // Without a pressed picture, the icon stays as it is while the button is held.
      if (!pressed_.isNull()) button->setIcon(pressed_);
    });
    connect(button, &QAbstractButton::released, this, [this, button] { button->setIcon(normal_); });
  }
  void set_normal(const QIcon& icon) { normal_ = icon; }
  void set_pressed(const QIcon& icon) { pressed_ = icon; }

 private:
  QIcon normal_;
  QIcon pressed_;
};

template <typename Helper, typename Control>
Helper* helper_of(Control* control, const char* name) {
  // Only direct children are searched, so a helper belonging to a child widget is never reused
  // here.
  auto* helper = control->template findChild<Helper*>(name, Qt::FindDirectChildrenOnly);
  return helper != nullptr ? helper : new Helper(control);
}

}  // namespace

bool draws_icon(const QWidget* control) {
  return qobject_cast<const QToolButton*>(control) != nullptr ||
         qobject_cast<const QPushButton*>(control) != nullptr ||
         qobject_cast<const QCheckBox*>(control) != nullptr ||
         qobject_cast<const QRadioButton*>(control) != nullptr;
}

void show_skin_picture(QWidget* control, const QPixmap& picture) {
  if (draws_icon(control)) {
    auto* button = static_cast<QAbstractButton*>(control);
    const QIcon icon(picture);
    button->setIcon(icon);
    // The icon size is the picture's size bounded by the button's in each direction; e.g. a 64x64
    // picture on a 40x24 button gets an icon size of 40x24.
    button->setIconSize(picture.size().boundedTo(button->size()));
    if (auto* pressed =
            button->findChild<PressedIcon*>("skin_pressed_picture", Qt::FindDirectChildrenOnly)) {
      pressed->set_normal(icon);
    }
    return;
  }
  helper_of<PictureOverlay>(control, "skin_picture")->set(picture);
}

void show_skin_pressed_picture(QAbstractButton* button, const QPixmap& picture) {
  helper_of<PressedIcon>(button, "skin_pressed_picture")->set_pressed(QIcon(picture));
}

}  // namespace tavrin
