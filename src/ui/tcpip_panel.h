#pragma once

#include <QLabel>
#include <QLineEdit>

#include "base/change_signal.h"
#include "ui/channel_refs.h"
#include "ui/settings_panel.h"

namespace tavrin {

// FR_CFG_TCPIP: the TCP link (mode, address, port, end of text, iPod mode,
// status and reset) and the plugin link's configuration.
class TcpipPanel : public SettingsPanel {
 public:
  TcpipPanel(QWidget* parent, MainWindow& logic, SettingsModel& settings, ChannelRefs channels);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show_status();

  ChannelRefs channels_;
  QLineEdit* address_box_;
  QLabel* status_label_;
  QLabel* plugin_state_;
  std::vector<ChangeSignal::Connection> connections_;
};

}  // namespace tavrin
