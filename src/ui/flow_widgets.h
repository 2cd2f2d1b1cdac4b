#pragma once

#include <QAbstractButton>
#include <QTimer>
#include <QWidget>

namespace tavrin {

// A direction switch picture (SW_OUTPUT_PIC(n)): draws ON or OFF as its
// setting says; a click asks the logic to flip the setting.
class DirectionSwitch : public QAbstractButton {
 public:
  explicit DirectionSwitch(QWidget* parent);
  void set_on(bool on);
  bool on() const { return on_; }
  QSize sizeHint() const override { return {64, 24}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool on_ = false;
};

// A blinking error arrow (FLECHE_SERIAL, FLECHE_TCP, VSP_OUT_STATUS).
class ErrorArrow : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A cover (BOX_CACHE(n)) drawn over a disabled section: the section stays
// readable but muted, and its controls cannot be clicked.
class SectionCover : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The activity gear PIC_GEAR_ani: turns while it is on the screen.
class ActivityGear : public QWidget {
 public:
  static constexpr int kStepMs = 100;  // TIM_GEAR
  explicit ActivityGear(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QTimer step_timer_;
  int frame_ = 0;
};

}  // namespace tavrin
