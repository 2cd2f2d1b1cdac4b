#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/change_signal.h"
#include "presenters/arrow_blink.h"
#include "presenters/main_window.h"
#include "ui/channel_refs.h"
#include "ui/flow_widgets.h"
#include "ui/setting_binder.h"

namespace tavrin {

// FR_MAIN: the data flow at a glance. The six sections stand in rows, their
// inputs on the left, the line processor in the middle and their outputs on
// the right; arrows show where data goes. A disabled section is covered, a
// section in trouble shows its blinking error arrow.
class DataFlowPicture : public QWidget {
 public:
  static constexpr int kWidthTwips = 11655;
  static constexpr int kHeightTwips = 7200;

  DataFlowPicture(QWidget* parent, MainWindow& logic, SettingsModel& settings, ChannelRefs channels,
                  ArrowBlink& blink);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct Row;
  void build_row(const Row& row, int index);
  void build_processor();
  void connect_statuses();
  void show_statuses();
  void show_covers();
  void show_autostart();
  QRect input_box(int row) const;
  QRect output_box(int row) const;
  QLabel* status_chip(int row, const char* name);
  void paint_chip(QLabel* chip, const std::string& caption, int colour);

  MainWindow& logic_;
  SettingsModel& settings_;
  ChannelRefs channels_;
  ArrowBlink& blink_;
  SettingBinder binder_;
  std::map<std::string, QWidget*> covers_;                // BOX_CACHE(n)
  std::map<std::string, std::vector<QWidget*>> covered_;  // the controls under each cover
  std::array<DirectionSwitch*, 4> directions_{};          // SW_OUTPUT_PIC(0..3)
  DirectionSwitch* plugin_output_ = nullptr;              // VSP_IN_STATUS
  DirectionSwitch* capture_ = nullptr;                    // SW_OUTPUTKB
  QCheckBox* autostart_ = nullptr;                        // CHK_AUTOSTART
  QLabel* file_title_ = nullptr;                          // FR_FILE
  QLabel* serial_chip_ = nullptr;
  QLabel* tcp_chip_ = nullptr;
  QLabel* file_chip_ = nullptr;
  QLabel* plugin_chip_ = nullptr;
  ErrorArrow* serial_arrow_widget_ = nullptr;
  ErrorArrow* tcp_arrow_widget_ = nullptr;
  ErrorArrow* plugin_arrow_widget_ = nullptr;
  int tcp_arrow_ = -1;
  int plugin_arrow_ = -1;
  std::vector<ChangeSignal::Connection> connections_;
};

}  // namespace tavrin
