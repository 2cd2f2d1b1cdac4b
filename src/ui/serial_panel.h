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

  ChannelRefs channels_;
  Application& app_;
  MessageBox& messages_;
  QComboBox* INP_COMMPORT;
  QFrame* FR_SERIAL_IN;
  QFrame* FR_USB_IN;
  QLabel* port_caption_;
  QLabel* AFF_USBSCALE_STATUS;
  QLabel* AFF_MANUFAC;
  QLabel* AFF_MODEL;
  ScaleWindow* F_USB_SCALE = nullptr;
  QPushButton* B_CTS_DSR;
  QCheckBox* SW_DTR;
  QCheckBox* SW_RTS;
  std::vector<ChangeSignal::Connection> connections_;
};

}  // namespace tavrin
