#pragma once

#include <memory>
#include <string>

#include "base/change_signal.h"
#include "base/registration.h"
#include "channels/network/link_state.h"
#include "channels/network/receive_buffer.h"
#include "core/output_ports.h"
#include "platform/event_loop.h"
#include "platform/socket.h"

namespace tavrin {

struct LineCore;
class LineProcessor;
class SettingsModel;
class TcpLink;

// The link to the virtual serial port plugin: a supervised TCP client whose
// arrivals are framed by a quiet tick and delivered with the source "TCPVSP",
// and whose sends are packets with a sum check (or raw texts in FULL mode).
class PluginLink : public PluginOutput {
 public:
  static constexpr int kSupervisorIntervalMs = 5000;
  static constexpr int kFramingIntervalMs = 100;

  PluginLink(LineCore& core, LineProcessor& processor, SettingsModel& settings,
             SocketFactory& sockets, TcpLink& tcp);
  ~PluginLink() override;

  void send(const std::string& text) override;
  // The output switch VSP_IN_STATUS is "1".
  bool link_up() const override { return output_on_; }

  // "{INITPLUGIN[": non-blank values replace the address and the port.
  void reinitialise(const std::string& address, const std::string& port);
  // A click on VSP_CFG: asks for the address and the port.
  void configure();
  // A click on VSP_IN_STATUS.
  void toggle_output();
  void supervisor_tick();
  void framing_tick();
  void close();

  LinkState state() const { return state_; }               // its caption is the tag of AFF_VSP_IP
  const std::string& tooltip() const { return tooltip_; }  // of VSP_CFG
  bool arrow_blinking() const { return arrow_blinking_; }  // tag of VSP_OUT_STATUS
  // Raised when the state word, the tooltip or the arrow changes.
  ChangeSignal status_changed;

 private:
  class Events;

  void supervise();
  void keep_supervising();
  void connected();
  void closed();
  void error(const std::string& description);
  void data_arrival();
  std::string address() const;
  void read_output_switch();

  LineCore& core_;
  LineProcessor& processor_;
  SettingsModel& settings_;
  TcpLink& tcp_;
  std::unique_ptr<Events> events_;
  std::unique_ptr<Socket> plugin_socket_;
  std::string last_error_;  // traced already, until the link is up again
  ReceiveBuffer buffer_;
  LinkState state_ = LinkState::None;
  std::string tooltip_;
  Registrations actions_;
  bool raw_mode_ = false;
  bool arrow_blinking_ = false;
  bool output_on_ = false;
  std::unique_ptr<Timer> connect_timer_;
  std::unique_ptr<Timer> framing_timer_;
};

}  // namespace tavrin
