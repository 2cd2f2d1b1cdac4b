#pragma once

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "base/change_signal.h"

namespace tavrin {

class UsbScale;

// F_USB_SCALE: the scale's diagnostic window. "Read" polls once, "Continuous" starts and
// stops the polls, "Specific Manufacturer:" lets another maker's device count as a scale,
// and lstResults shows the log lines while logging is on.
class ScaleWindow : public QWidget {
 public:
  ScaleWindow(QWidget* parent, UsbScale& scale);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void show_display();
  void show_results();

  UsbScale& scale_;
  QPushButton* read_;
  QPushButton* continuous_;
  QComboBox* manufacturer_box_;
  QLabel* manufacturer_;
  QLabel* model_;
  QListWidget* lstResults;
  std::vector<ChangeSignal::Connection> connections_;
};

}  // namespace tavrin
