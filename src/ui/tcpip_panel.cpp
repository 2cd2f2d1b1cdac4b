/*
 * Builds the TCP/IP settings panel on the common settings frame: client and server options,
 * address, port, end-of-text and iPod mode fields bound to their settings, then a TCP status label
 * and a plugin-link line. The TCP and plugin channels may each be absent, and their buttons and
 * status updates are wired only for those present. show_status refreshes both lines; it runs on
 * the channels' change signals and on changes of the plugin address and port settings.
 */
#include "ui/tcpip_panel.h"

#include <QCheckBox>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>

#include "channels/network/plugin_link.h"
#include "channels/network/tcp_link.h"
#include "platform/qt/code_page.h"
#include "ui/status_look.h"

namespace tavrin {

TcpipPanel::TcpipPanel(QWidget* parent, MainWindow& logic, SettingsModel& settings,
                       ChannelRefs channels)
    : SettingsPanel(parent, "FR_CFG_TCPIP", "TCP/IP", 1, logic, settings), channels_(channels) {
  auto* client =
      place(new QRadioButton("Client", this), "SW_IP_CL_SE(0)", "Client", 14, 38, 90, 22);
  auto* server =
      place(new QRadioButton("Server", this), "SW_IP_CL_SE(1)", "Server", 110, 38, 90, 22);
  // The two radio buttons form one option group, each bound to a setting named after its control.
  binder_.bind_options({{client, "SW_IP_CL_SE(0)"}, {server, "SW_IP_CL_SE(1)"}});

  caption("Address:", 14, 70, 80);
  address_box_ = place(new QLineEdit(this), "INP_IP_TCP", "Address", 100, 68, 150, 24,
                       "Server address (client mode) or this computer's address (server mode)");
  binder_.bind_text(address_box_, "INP_IP_TCP");
  caption("Port:", 262, 70, 40);
  auto* port = place(new QLineEdit(this), "INP_IP_PORT", "Port", 304, 68, 90, 24,
                     "Remote port (client) or listening port (server)");
  binder_.bind_text(port, "INP_IP_PORT");
  caption("End of text:", 14, 102, 84);
  auto* etx = place(new QLineEdit(this), "INP_TCP_ETX", "End of text", 100, 100, 90, 24,
                    "Character code 0..255, or T and milliseconds (T1000), or empty");
  binder_.bind_text(etx, "INP_TCP_ETX");
  auto* ipod = place(new QCheckBox("iPod Touch, iPhone or iPad mode", this), "SW_IPOD",
                     "iPod Touch, iPhone or iPad mode", 14, 132, 300, 22);
  binder_.bind_check(ipod, "SW_IPOD");

  caption("Status:", 14, 166, 84);
  status_label_ = place(new QLabel(this), "AFF_TCP_STATUS", "TCP status", 100, 164, 160, 24);
  status_label_->setAlignment(Qt::AlignCenter);
  status_label_->setFrameShape(QFrame::StyledPanel);
  // The panel filters the status label's events to catch a double click on it.
  status_label_->installEventFilter(this);
  auto* reset = place(new QPushButton("&R", this), "B_IP_RESET", "Reset TCP Connection", 266, 164,
                      32, 24, "Reset TCP Connection");

  caption("Plugin link:", 14, 206, 84);
  plugin_state_ = place(new QLabel(this), "AFF_VSP_IP", "Plugin address", 100, 204, 160, 24);
  plugin_state_->setFrameShape(QFrame::StyledPanel);
  auto* plugin = place(new QPushButton("Plugin...", this), "VSP_CFG", "Plugin configuration", 266,
                       204, 90, 24, "Plugin configuration");

  // Without a TCP channel the reset button is left unconnected, and the status label keeps no
  // text.
  if (channels_.tcp != nullptr) {
    connect(reset, &QPushButton::clicked, this, [this] { channels_.tcp->reset_request(); });
    // The returned connections are kept as members for the panel's lifetime.
    connections_.push_back(channels_.tcp->status_changed().connect([this] { show_status(); }));
  }
  if (channels_.plugin != nullptr) {
    connect(plugin, &QPushButton::clicked, this, [this] { channels_.plugin->configure(); });
    connections_.push_back(channels_.plugin->status_changed.connect([this] { show_status(); }));
  }
  // on_change also runs show_status at once, so the status is shown as soon as the panel is built;
  // this comes last because show_status uses every label and channel set up above.
  binder_.on_change("AFF_VSP_IP", [this] { show_status(); });
  binder_.on_change("AFF_VSP_PORT", [this] { show_status(); });
}

void TcpipPanel::show_status() {
  SettingsModel& settings = binder_.model();
  plugin_state_->setText(
      to_unicode(settings.get(&PluginSection::address) + ":" + settings.get(&PluginSection::port)));
  if (channels_.plugin != nullptr) {
    const QString tip = to_unicode(channels_.plugin->tooltip());
    plugin_state_->setToolTip(tip);
    // An empty plugin tooltip gives the button back its default tip.
    findChild<QPushButton*>("VSP_CFG")->setToolTip(tip.isEmpty() ? "Plugin configuration" : tip);
  }
  // Without a TCP channel only the plugin line is refreshed.
  if (channels_.tcp == nullptr) return;
  const TcpStatus& status = channels_.tcp->status();
  status_label_->setText(to_unicode(status.caption()));
  status_label_->setToolTip(to_unicode(status.tooltip));
  show_status_look(status_label_, status.colour);
  // The address field is enabled or disabled as the TCP channel reports.
  address_box_->setEnabled(channels_.tcp->address_field_enabled());
}

bool TcpipPanel::eventFilter(QObject* watched, QEvent* event) {
  // A double click on the status resets the connection.
  if (watched == status_label_ && event->type() == QEvent::MouseButtonDblClick &&
      channels_.tcp != nullptr) {
    channels_.tcp->reset_request();
    return true;
  }
  return SettingsPanel::eventFilter(watched, event);
}

}  // namespace tavrin
