/*
 * Declares the serial settings panel, a SettingsPanel that builds all its controls in the
 * constructor and afterwards only repaints them through its private show methods when channel or
 * setting signals fire. It keeps plain pointers to child widgets that Qt owns through parenting,
 * and holds the channel subscriptions in connections_ for the panel's lifetime.
 */
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/application.h"
#include "base/change_signal.h"
#include "ui/channel_refs.h"
#include "ui/scale_window.h"
#include "ui/settings_panel.h"

namespace tavrin {

// FR_CFG_SERIAL: the port and its settings, handshaking, framing, the control
// lines, the initialisation file, the CTS/DSR actions and the USB scale switch.
class SerialPanel : public SettingsPanel {
 public:
  SerialPanel(QWidget* parent, MainWindow& logic, SettingsModel& settings, ChannelRefs channels,
              Application& app, MessageBox& messages);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QComboBox* combo(const char* name, const QString& caption, int left, int top, int width,
                   const QStringList& items, bool editable);
  void show_display();
  void build_scale_frame();
  void show_scale();
  void show_cts_dsr();
  void show_initialisation_help();
  void show_cts_dsr_help();

  // Either channel pointer may be null; the methods check before use.
  ChannelRefs channels_;
  Application& app_;
  MessageBox& messages_;
  QComboBox* port_box_;
  QFrame* serial_frame_;
  QFrame* scale_frame_;
  QLabel* port_caption_;
  QLabel* status;
  QLabel* manufacturer;
  QLabel* model;
  // Null until the first "Scale window..." click; after that the same window is reused.
  ScaleWindow* scale_window_ = nullptr;
  QPushButton* cts_dsr_button_;
  QCheckBox* dtr_switch_;
  QCheckBox* rts_switch_;
  std::vector<ChangeSignal::Connection> connections_;
};

}  // namespace tavrin
