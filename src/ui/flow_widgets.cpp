/*
 * Small widgets that paint a flow picture over their whole rectangle. DirectionSwitch keeps only
 * its on/off state, repainting and updating its accessible description when that changes; clicks
 * come from QAbstractButton's own signals. SectionCover lays a mostly opaque window-coloured veil
 * and a faint diagonal hatch over what lies beneath. ActivityGear steps its frame through 0, 1 and
 * 2 every kStepMs while it is shown.
 */
#include "ui/flow_widgets.h"

#include <QPainter>

#include "ui/flow_pictures.h"

namespace tavrin {

DirectionSwitch::DirectionSwitch(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

void DirectionSwitch::set_on(bool on) {
  // Setting the same state again neither repaints nor touches the description.
  if (on_ == on) return;
  on_ = on;
  setAccessibleDescription(on ? "ON" : "OFF");
  update();
}

void DirectionSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  flow_pictures::slide_switch(painter, rect(), palette(), on_, hasFocus());
}

void ErrorArrow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  flow_pictures::error_arrow(painter, rect());
}

void SectionCover::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor veil = palette().color(QPalette::Window);
  // Alpha 215 of 255 leaves about a sixth of the section showing through; the hatch at alpha 40 is
  // faint.
  veil.setAlpha(215);
  painter.fillRect(rect(), veil);
  QColor hatch = palette().color(QPalette::WindowText);
  hatch.setAlpha(40);
  painter.fillRect(rect(), QBrush(hatch, Qt::BDiagPattern));
}

ActivityGear::ActivityGear(QWidget* parent) : QWidget(parent) {
  connect(&step_timer_, &QTimer::timeout, this, [this] {
    // Three frames of 15° make one 45° tooth step, so wrapping from 2 back to 0 looks like
    // continued turning.
    frame_ = (frame_ + 1) % 3;
    update();
  });
}

void ActivityGear::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  flow_pictures::gear(painter, rect(), palette(), frame_);
}

// The animation costs nothing while the window is hidden in the tray.
void ActivityGear::showEvent(QShowEvent*) { step_timer_.start(kStepMs); }
void ActivityGear::hideEvent(QHideEvent*) { step_timer_.stop(); }

}  // namespace tavrin
