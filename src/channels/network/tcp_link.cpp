/*
 * Runs the TCP channel, either as a client on tcp_socket_ or as a server listening on it. Each
 * accepted client gets an Element with its own socket, buffer and address. The supervisor timer
 * connects, re-arms listening, or closes a stale attempt and sends a UDP message to the server.
 * Arrivals from every socket fill ReceiveBuffers that the shared framing timer cuts by the mode
 * read from settings. deliver strips sender tags, records the last peer and passes each text to
 * the processor as a TCP text.
 */
#include "channels/network/tcp_link.h"

#include "channels/network/ipod_rewrite.h"
#include "channels/network/output_bound.h"
#include "channels/network/port_number.h"
#include "channels/network/received_data.h"
#include "channels/network/search_ip.h"
#include "core/line_core.h"
#include "core/line_processor.h"
#include "core/notation.h"
#include "core/source_tag.h"
#include "core/text_util.h"
#include "settings/settings_model.h"

namespace tavrin {

namespace {

const std::string kUdpBroadcast = "255.255.255.255";

}  // namespace

class TcpLink::ClientEvents : public SocketListener {
 public:
  explicit ClientEvents(TcpLink& link) : link_(link) {}
  void on_connect() override { link_.client_connected(); }
  void on_close() override { link_.client_closed(); }
  void on_error(const std::string& description) override { link_.client_error(description); }
  void on_data_arrival() override { link_.client_data(); }
  void on_connection_request(int request_id) override { link_.accept_request(request_id); }

 private:
  TcpLink& link_;
};

class TcpLink::ElementEvents : public SocketListener {
 public:
  // The index is the element's position in elements_, where add_element only appends.
  ElementEvents(TcpLink& link, size_t index) : link_(link), index_(index) {}
  void on_connect() override {
    link_.status_.tooltip = "TCP CONNECTION OK";
    link_.status_.show(LinkState::Connected);
    link_.recount();
  }
  void on_close() override {
    // The departing client's last bytes are delivered before its status is shown.
    link_.element_departed(index_);
    link_.status_.tooltip = "TCP CONNECTION CLOSED";
    link_.status_.show(LinkState::Closed);
    link_.recount();
  }
  void on_error(const std::string& description) override {
    // Element errors are traced every time, unlike client errors.
    link_.core_.trace.write("TCP error: " + description, "TCP:");
    link_.element_departed(index_);
    link_.status_.tooltip = description;
    link_.status_.show(LinkState::Error);
    link_.recount();
  }
  void on_data_arrival() override {
    link_.element_data(index_);
    link_.recount();
  }

 private:
  TcpLink& link_;
  size_t index_;
};

class TcpLink::UdpEvents : public SocketListener {
 public:
  explicit UdpEvents(TraceLog& trace) : trace_(trace) {}
  // The UDP socket reports only failures; it receives nothing here.
  void on_error(const std::string& description) override {
    trace_.write("UDP send failed: " + description, "UDP:");
  }

 private:
  TraceLog& trace_;
};

struct TcpLink::Element {
  std::unique_ptr<ElementEvents> events;
  std::unique_ptr<Socket> socket;
  ReceiveBuffer buffer;
  std::string address;  // of the client whose bytes are in the buffer
};

TcpLink::TcpLink(LineCore& core, LineProcessor& processor, SettingsModel& settings,
                 SocketFactory& sockets)
    : core_(core),
      processor_(processor),
      settings_(settings),
      sockets_(sockets),
      client_events_(std::make_unique<ClientEvents>(*this)),
      udp_events_(std::make_unique<UdpEvents>(core.trace)),
      tcp_socket_(sockets.create_tcp()),
      udp_socket_(sockets.create_udp()),
      supervisor_timer_(core.loop.create_timer([this] { supervisor_tick(); })),
      framing_timer_(core.loop.create_timer([this] { framing_tick(); })) {
  tcp_socket_->set_listener(client_events_.get());
  udp_socket_->set_listener(udp_events_.get());
  // UDP sends go to the broadcast address until udp_send or the supervisor sets another remote.
  udp_socket_->set_remote(kUdpBroadcast, 0);
  // One element exists from the start, ready for the first connection request.
  add_element();

  // A load sets the mode and the port one after the other: the socket
  // listens once, when the load is over and the TCP section is still on.
  actions_ += settings_.add_held_action(
      {&TcpSection::client, &TcpSection::server, &TcpSection::port}, [this] { mode_change(); });
  actions_ += settings_.add_action(&TcpSection::address, [this] {
    // mode_change writes the local IP into the address; the flag keeps that write from counting as
    // a user change and requesting a reset.
    if (!setting_own_address_) reset_request();
  });
  actions_ += settings_.add_action(&TcpSection::end_of_line, [this] { etx_changed(); });
  // Starts supervising at once, so a configured client connects without waiting for a settings
  // change.
  supervise();
}

// The supervisor runs while there is a connection to make or a listening
// socket to arm; an established link or a listening server wakes nobody.
void TcpLink::supervise() {
  if (!supervisor_timer_->active()) supervisor_timer_->start(kSupervisorIntervalMs);
}

TcpLink::~TcpLink() { close_all(); }

void TcpLink::add_element() {
  auto element = std::make_unique<Element>();
  element->events = std::make_unique<ElementEvents>(*this, elements_.size());
  element->socket = sockets_.create_tcp();
  element->socket->set_listener(element->events.get());
  elements_.push_back(std::move(element));
}

bool TcpLink::server_selected() const { return settings_.get(&TcpSection::server); }

std::string TcpLink::address() const { return trim_blanks(settings_.get(&TcpSection::address)); }

void TcpLink::set_own_address(const std::string& address) {
  setting_own_address_ = true;
  settings_.set(&TcpSection::address, address);
  setting_own_address_ = false;
}

void TcpLink::mode_change() {
  supervise();
  // The socket is closed first in both modes, so a switch from server to client drops the
  // listening socket.
  tcp_socket_->close();
  if (server_selected()) {
    tcp_socket_->listen(port_number(settings_.get(&TcpSection::port)));
    // A server shows its own local IP in the address field and disables the field.
    set_own_address(tcp_socket_->local_ip());
    address_field_enabled_ = false;
    status_.show(LinkState::Listening);
  } else {
    address_field_enabled_ = true;
    status_.changed.notify();
  }
}

void TcpLink::supervisor_tick() {
  const std::string host = address();
  // No address stops supervision in both modes.
  if (host.empty()) {
    supervisor_timer_->stop();
    return;
  }
  // A server that is not listening re-arms on every tick; once it listens, the next tick reaches
  // the stop below.
  if (server_selected() && tcp_socket_->state() != SocketState::Listening) {
    tcp_socket_->close();
    tcp_socket_->listen(port_number(settings_.get(&TcpSection::port)));
    return;
  }
  // An address made only of dots and zeros, server mode, or a connected client needs no
  // supervisor.
  if (host.find_first_not_of(".0") == std::string::npos || server_selected() ||
      status_.state == LinkState::Connected) {
    supervisor_timer_->stop();
    return;
  }
  // A closed client socket starts a connection and shows TRY:Connect.
  if (tcp_socket_->state() == SocketState::Closed) {
    tcp_socket_->connect(host, port_number(settings_.get(&TcpSection::port)));
    status_.show(LinkState::TryingConnect);
    return;
  }
  // An attempt still pending after a whole interval is closed. The server's host then gets a fixed
  // three-byte prefix followed by its own address over UDP, on the last UDP port used or else the
  // TCP port.
  tcp_socket_->close();
  status_.show(LinkState::TryingClose);
  const std::string server = tcp_socket_->remote_host();
  const int port = udp_port_ != 0 ? udp_port_ : port_number(settings_.get(&TcpSection::port));
  udp_socket_->set_remote(server, port);
  udp_socket_->send("\xFE\xFF\x06" + server);
}

void TcpLink::send(const std::string& text) {
  if (tcp_socket_->state() == SocketState::Connected) {
    // A client sends only to its server; a server that does not read is closed as if it had closed
    // itself, so its pending bytes are still delivered.
    if (room_for_output(*tcp_socket_, text.size(), address(), core_.trace, "TCP:")) {
      tcp_socket_->send(text);
    } else {
      client_closed();
    }
    return;
  }
  bool sent = false;
  // In server mode every connected client gets the text, and a client with no room is dropped
  // without stopping the others.
  if (server_selected()) {
    // Delivering a dropped client's last bytes lets events run: index, never iterate.
    for (size_t i = 0; i < elements_.size(); ++i) {
      Socket& socket = *elements_[i]->socket;
      if (socket.state() != SocketState::Connected) continue;
      if (!room_for_output(socket, text.size(), elements_[i]->address, core_.trace, "TCP:")) {
        element_departed(i);
        recount();
        continue;
      }
      socket.send(text);
      sent = true;
    }
  }
  if (!sent) core_.trace.write("nothing connected: the text is dropped", "TCP:");
}

void TcpLink::udp_send(const std::string& text, const std::string& host, int port, int count) {
  // The port is remembered for the supervisor's UDP message.
  udp_port_ = port;
  udp_socket_->set_remote(host, port);
  // Counts above kMaxUdpCount are cut down and traced, which bounds the loop.
  if (count > kMaxUdpCount) {
    core_.trace.write("a text is sent at most " + std::to_string(kMaxUdpCount) + " times, not " +
                          std::to_string(count),
                      "UDP:");
    count = kMaxUdpCount;
  }
  for (int i = 0; i < count; ++i) udp_socket_->send(text);
}

// The marker goes to the client socket only.
void TcpLink::answer_peer() { tcp_socket_->send(kPeerMarker); }

void TcpLink::client_connected() {
  // Clearing the last error means the same failure is traced again after a successful connection.
  last_client_error_.clear();
  status_.tooltip = "TCP CONNECTION OK";
  status_.show(LinkState::Connected);
}

void TcpLink::client_closed() {
  supervise();
  // What the server sent just before it closed is still waiting in the socket.
  client_data();
  status_.tooltip = "TCP CONNECTION CLOSED";
  status_.show(LinkState::Closed);
}

void TcpLink::client_error(const std::string& description) {
  supervise();
  // The supervisor retries every few seconds: the same failure is traced once.
  if (description != last_client_error_) core_.trace.write("TCP error: " + description, "TCP:");
  last_client_error_ = description;
  // With no address the caption shows "-----" and the tooltip is left as it was.
  if (address().empty()) {
    status_.show(LinkState::NoAddress);
    return;
  }
  status_.tooltip = description;
  status_.show(LinkState::Error);
}

void TcpLink::client_data() {
  std::string data = tcp_socket_->get_data();
  remove_filler(data);
  if (take_peer_marker(data)) answer_peer();
  // No sender address is passed: a client text keeps whatever peer its own sender tags name.
  receive(client_buffer_, data, nullptr);
}

void TcpLink::element_data(size_t index) {
  Element& element = *elements_[index];
  std::string data = element.socket->get_data();
  remove_filler(data);
  receive(element.buffer, data, &element.address);
}

void TcpLink::receive(ReceiveBuffer& buffer, const std::string& data, const std::string* sender) {
  // Empty data neither appends nor starts the timer.
  if (data.empty()) return;
  buffer.append(data);
  if (buffer.over_limit()) {
    core_.trace.write("receive buffer over " + std::to_string(ReceiveBuffer::kLimit) +
                          " bytes without an end of text: delivered as it stands",
                      "TCP:");
    // The address is copied because delivery lets events run, and accept_request may replace an
    // element's address meanwhile.
    const std::string peer = sender != nullptr ? *sender : std::string();
    for (std::string& text : buffer.frame_overflow(framing_mode())) {
      deliver(std::move(text), sender != nullptr ? &peer : nullptr);
    }
  }
  if (!framing_timer_->active()) {
    // Only the first arrival on an idle timer counts as seen, so the first bytes wait one quiet
    // period and not two.
    buffer.count_as_seen();
    framing_timer_->start(framing_interval_ms_);
  }
}

void TcpLink::accept_request(int request_id) {
  // Takes the first element without a connected socket, or appends one when all are connected.
  size_t chosen = 0;
  while (chosen < elements_.size() &&
         elements_[chosen]->socket->state() == SocketState::Connected) {
    ++chosen;
  }
  if (chosen == elements_.size()) add_element();
  // The previous client of this element may have gone with its last bytes
  // and its close still on their way: they are taken before the connection
  // that holds them is replaced, and delivered once the new one is in place
  // (delivery lets events run, and a request handled meanwhile must not
  // choose this element a second time).
  Departure previous = take_departure(chosen);
  Element& element = *elements_[chosen];
  element.socket->close();
  element.socket->accept(*tcp_socket_, request_id);
  element.address = element.socket->remote_host();
  // The caption counts up to the chosen element: element 2 shows "03 CONNECTED".
  status_.show(LinkState::ServerClients, chosen + 1);
  deliver_departure(std::move(previous));
}

void TcpLink::element_departed(size_t index) { deliver_departure(take_departure(index)); }

TcpLink::Departure TcpLink::take_departure(size_t index) {
  Element& element = *elements_[index];
  std::string data = element.socket->get_data();
  remove_filler(data);
  element.buffer.append(data);
  Departure departure{element.address, {}};
  // An empty buffer means no texts and no trace.
  if (element.buffer.empty()) return departure;
  const FramingMode mode = framing_mode();
  departure.texts = element.buffer.frame_departure(mode);
  // The buffer was not empty, so frame_departure returned at least one non-empty text and
  // back().back() exists. The trace is written only when the last text lacks the terminator.
  if (mode.end_of_text && departure.texts.back().back() != static_cast<char>(*mode.end_of_text)) {
    core_.trace.write("client " + departure.peer +
                          " left without an end of text: its last text delivered as it stands",
                      "TCP:");
  }
  return departure;
}

void TcpLink::deliver_departure(Departure departure) {
  for (std::string& text : departure.texts) deliver(std::move(text), &departure.peer);
}

FramingMode TcpLink::framing_mode() const {
  FramingMode mode = read_framing_mode(settings_.get(&TcpSection::end_of_line));
  // The phone rewrite is read beside the end-of-text setting on each call, so a change takes
  // effect at the next framing.
  mode.phone_rewrite = settings_.get(&TcpSection::phone_rewrite);
  return mode;
}

void TcpLink::recount() {
  // Only a server shows a client count.
  if (!server_selected()) return;
  size_t connected = 0;
  for (const auto& element : elements_) {
    if (element->socket->state() == SocketState::Connected) ++connected;
  }
  status_.show(LinkState::ServerClients, connected);
}

void TcpLink::framing_tick() {
  const FramingMode mode = framing_mode();
  // A T interval is adopted on the first tick after it changes, and only when no end-of-text code
  // is set.
  if (!mode.end_of_text && mode.interval_ms > 0 && mode.interval_ms != framing_interval_ms_) {
    set_framing_interval(mode.interval_ms);
  }
  for (std::string& text : client_buffer_.frame_on_tick(mode)) deliver(std::move(text), nullptr);
  // Delivery lets events run, which may add elements: index, never iterate.
  for (size_t i = 0; i < elements_.size(); ++i) {
    // Copied for the same reason as in receive: delivery may change the element's address.
    const std::string peer = elements_[i]->address;
    for (std::string& text : elements_[i]->buffer.frame_on_tick(mode)) {
      deliver(std::move(text), &peer);
    }
  }
  bool waiting = !client_buffer_.empty();
  for (const auto& element : elements_) waiting = waiting || !element->buffer.empty();
  // The framing timer stops only when the client buffer and every element buffer are empty.
  if (!waiting) framing_timer_->stop();
}

void TcpLink::deliver(std::string text, const std::string* sender) {
  std::string line = strip_sender_tags(std::move(text), last_peer_);
  // The address the data came from, whatever the data itself holds.
  if (sender != nullptr) last_peer_ = *sender;
  processor_.receive(std::move(line), Source::Tcp);
}

void TcpLink::set_framing_interval(int interval_ms) {
  framing_interval_ms_ = interval_ms;
  // An active timer is restarted with the new interval; an idle one takes it at its next start.
  if (framing_timer_->active()) framing_timer_->start(interval_ms);
}

void TcpLink::etx_changed() {
  const FramingMode mode = read_framing_mode(settings_.get(&TcpSection::end_of_line));
  const std::string x = settings_.get(&TcpSection::end_of_line);
  // Without a T the default interval applies; a T with no valid interval leaves the current one in
  // place.
  if (x.find('T') == std::string::npos) {
    set_framing_interval(FramingMode::kDefaultIntervalMs);
  } else if (mode.interval_ms > 0) {
    set_framing_interval(mode.interval_ms);
  }
}

void TcpLink::close_all() {
  // Closes the client or listening socket, every element socket and the UDP socket.
  tcp_socket_->close();
  for (const auto& element : elements_) element->socket->close();
  udp_socket_->close();
}

}  // namespace tavrin
