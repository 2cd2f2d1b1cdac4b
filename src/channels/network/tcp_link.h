#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/registration.h"
#include "channels/network/receive_buffer.h"
#include "channels/network/tcp_status.h"
#include "core/output_ports.h"
#include "platform/event_loop.h"
#include "platform/socket.h"

namespace tavrin {

struct LineCore;
class LineProcessor;
class SettingsModel;

// The TCP link in client or server mode, and UDP sending. Received bytes are
// framed per connection (each client of the server has its own buffer, so
// two clients' pieces never mix) and delivered with the source "TCP".
class TcpLink : public TextOutput {
 public:
  // "{TCP_ADR}" before any peer was seen.
  static constexpr const char* kFirstPeer = "10.10.10.10";

  static constexpr int kSupervisorIntervalMs = 5000;
  // "{TX_UDP[" sends a text at most this many times.
  static constexpr int kMaxUdpCount = 100;

  TcpLink(LineCore& core, LineProcessor& processor, SettingsModel& settings,
          SocketFactory& sockets);
  ~TcpLink() override;

  // TCP send: on the client connection, else to every connected client of the server.
  void send(const std::string& text) override;
  void udp_send(const std::string& text, const std::string& host, int port, int count);
  // The answer to a peer marker goes out on the client connection.
  void answer_peer();

  void mode_change();
  void reset_request() {
    status_.show(LinkState::Reset);
    supervise();
  }
  void supervisor_tick();
  void framing_tick();
  void set_framing_interval(int interval_ms);
  void close_all();

  const TcpStatus& status() const { return status_; }
  // Raised on every caption, and when the address field is enabled or disabled.
  ChangeSignal& status_changed() { return status_.changed; }
  bool address_field_enabled() const { return address_field_enabled_; }
  // The sender of the last delivered text ("{TCP_ADR}", the caption of AFF_LST_IP).
  const std::string& last_peer() const { return last_peer_; }

 private:
  class ClientEvents;
  class ElementEvents;
  class UdpEvents;
  struct Element;

  bool server_selected() const;
  void supervise();
  std::string address() const;
  void add_element();
  void receive(ReceiveBuffer& buffer, const std::string& data, const std::string* sender);
  void deliver(std::string text, const std::string* sender);
  void accept_request(int request_id);
  // The texts a departed client left, with its address.
  struct Departure {
    std::string peer;
    std::vector<std::string> texts;
  };

  // The client of an element went: its last bytes are delivered now, a text
  // without its end of text included, and never under the next client.
  void element_departed(size_t index);
  Departure take_departure(size_t index);
  void deliver_departure(Departure departure);
  FramingMode framing_mode() const;
  void recount();
  void client_connected();
  void client_closed();
  void client_error(const std::string& description);
  void client_data();
  void element_data(size_t index);
  void etx_changed();
  void set_own_address(const std::string& address);

  LineCore& core_;
  LineProcessor& processor_;
  SettingsModel& settings_;
  SocketFactory& sockets_;
  std::unique_ptr<ClientEvents> client_events_;
  std::unique_ptr<UdpEvents> udp_events_;
  std::unique_ptr<Socket> tcp_socket_;
  std::vector<std::unique_ptr<Element>> elements_;  // TCPIPLISTEN
  std::unique_ptr<Socket> udp_socket_;
  int udp_port_ = 0;  // 0 until "{TX_UDP[" sets one: the link's own port then
  ReceiveBuffer client_buffer_;
  TcpStatus status_;
  bool address_field_enabled_ = true;
  bool setting_own_address_ = false;
  std::string last_client_error_;  // traced already, until the link is up again
  int framing_interval_ms_ = FramingMode::kDefaultIntervalMs;
  std::string last_peer_ = kFirstPeer;
  Registrations actions_;
  std::unique_ptr<Timer> supervisor_timer_;
  std::unique_ptr<Timer> framing_timer_;
};

}  // namespace tavrin
