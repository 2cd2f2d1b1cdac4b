/*
 * Runs the supervised TCP client to the plugin. The constructor wires socket events, two timers
 * and three settings actions. The supervisor timer connects, closes stale attempts and stops once
 * the link is up or has no usable address. Socket events set state_, tooltip_ and arrow_blinking_
 * and raise status_changed. Arrivals go through filler removal and the peer marker into buffer_,
 * and the framing timer hands each text to the processor after a quiet tick.
 */
#include "channels/network/plugin_link.h"

#include "channels/network/output_bound.h"
#include "channels/network/plugin_packet.h"
#include "channels/network/port_number.h"
#include "channels/network/received_data.h"
#include "channels/network/tcp_link.h"
#include "core/line_core.h"
#include "core/line_processor.h"
#include "core/notation.h"
#include "core/source_tag.h"
#include "core/text_util.h"
#include "platform/input_box.h"
#include "settings/settings_model.h"

namespace tavrin {

namespace {

const std::string kFull = "FULL";

}  // namespace

class PluginLink::Events : public SocketListener {
 public:
  explicit Events(PluginLink& link) : link_(link) {}
  void on_connect() override { link_.connected(); }
  void on_close() override { link_.closed(); }
  void on_error(const std::string& description) override { link_.error(description); }
  void on_data_arrival() override { link_.data_arrival(); }

 private:
  PluginLink& link_;
};

PluginLink::PluginLink(LineCore& core, LineProcessor& processor, SettingsModel& settings,
                       SocketFactory& sockets, TcpLink& tcp)
    : core_(core),
      processor_(processor),
      settings_(settings),
      tcp_(tcp),
      events_(std::make_unique<Events>(*this)),
      plugin_socket_(sockets.create_tcp()),
      connect_timer_(core.loop.create_timer([this] { supervisor_tick(); })),
      framing_timer_(core.loop.create_timer([this] { framing_tick(); })) {
  plugin_socket_->set_listener(events_.get());
  // Turning the link on with a blank address fills in the loopback address and a default port
  // before supervision starts.
  actions_ += settings_.add_action(&PluginSection::enabled, [this] {
    if (settings_.get(&PluginSection::enabled) &&
        is_blank(settings_.get(&PluginSection::address))) {
      settings_.set(&PluginSection::address, "127.0.0.1");
      settings_.set(&PluginSection::port, "20296");
    }
    keep_supervising();
  });
  actions_ += settings_.add_action(&PluginSection::address, [this] { keep_supervising(); });
  // The output switch is cached in output_on_ whenever its setting changes.
  actions_ += settings_.add_action(&PluginSection::input_status, [this] { read_output_switch(); });
  // Reads the switch and starts the supervisor at once, so the first connection attempt needs no
  // settings change.
  read_output_switch();
  keep_supervising();
}

// The supervisor runs while there is a link to make; an idle or established
// link wakes nobody.
void PluginLink::keep_supervising() {
  // Restarting an active timer would push its next tick back, so the timer is only started when it
  // is idle.
  if (!connect_timer_->active()) connect_timer_->start(kSupervisorIntervalMs);
}

PluginLink::~PluginLink() { close(); }

std::string PluginLink::address() const {
  return trim_blanks(settings_.get(&PluginSection::address));
}

// Every line asks link_up(): the switch is read when it changes, not by name each time.
void PluginLink::read_output_switch() {
  output_on_ = trim_blanks(settings_.get(&PluginSection::input_status)) == "1";
}

void PluginLink::toggle_output() {
  // Only the setting is written here; its action then updates output_on_.
  settings_.set(&PluginSection::input_status, link_up() ? "0" : "1");
}

void PluginLink::send(const std::string& text) {
  if (plugin_socket_->state() != SocketState::Connected) {
    core_.trace.write("plugin link down: the text is dropped", "PLUGIN:");
    return;
  }
  // In FULL mode the text goes out as it is; otherwise it is wrapped with its sum check and
  // trailer.
  const std::string packet = raw_mode_ ? text : plugin_packet(text);
  if (!room_for_output(*plugin_socket_, packet.size(), plugin_socket_->remote_host(), core_.trace,
                       "PLUGIN:")) {
    // Handles the dropped connection as a close: pending received bytes are delivered and
    // supervision resumes.
    closed();
    return;
  }
  plugin_socket_->send(packet);
}

void PluginLink::supervisor_tick() {
  supervise();
  status_changed.notify();
}

void PluginLink::supervise() {
  // The arrow blinks on every tick while the link is enabled but not connected.
  if (state_ != LinkState::Connected && settings_.get(&PluginSection::enabled))
    arrow_blinking_ = true;
  const std::string host = address();
  if (host.empty() || host == "0" || host.find_first_not_of(".0") == std::string::npos ||
      state_ == LinkState::Connected) {
    connect_timer_->stop();
    return;
  }
  // A socket that is not Closed (a pending or failed attempt) is closed on this tick, and the next
  // tick connects again, so retries alternate between closing and connecting.
  if (plugin_socket_->state() != SocketState::Closed) {
    plugin_socket_->close();
    tooltip_ = "TRY TO:Close";
    return;
  }
  std::string upper = to_upper(host);
  if (upper.find(kFull) != std::string::npos) raw_mode_ = true;
  replace_all(upper, kFull, "");
  plugin_socket_->connect(trim_blanks(upper), port_number(settings_.get(&PluginSection::port)));
  tooltip_ = "TRY TO:Connect";
}

void PluginLink::reinitialise(const std::string& address, const std::string& port) {
  // Setting the address also fires its action, which keeps the supervisor running.
  if (!is_blank(address)) settings_.set(&PluginSection::address, address);
  if (!is_blank(port)) settings_.set(&PluginSection::port, port);
  plugin_socket_->close();
  state_ = LinkState::ManualInit;
  keep_supervising();
  // Ticks at once instead of waiting up to the supervisor interval.
  supervisor_tick();
}

void PluginLink::configure() {
  InputBox* box = core_.desktop.input_box;
  const auto ask = [box](const std::string& prompt, const std::string& title,
                         const std::string& current) {
    // Without an input box each value keeps its current setting.
    return box != nullptr ? box->ask(prompt, title, current, std::nullopt) : current;
  };
  const std::string address = ask("Enter the TAVRIN PLUGIN IP address (0 = Disable) ",
                                  "IP ADDRESS ?", settings_.get(&PluginSection::address));
  settings_.set(&PluginSection::address, address);
  // "0" or an empty address disables the link, and the port is not asked for.
  if (address == "0" || address.empty()) return;
  settings_.set(&PluginSection::port, ask("Enter the TAVRIN PLUGIN PORT address ", "PORT ADDRESS ?",
                                          settings_.get(&PluginSection::port)));
  state_ = LinkState::Init;
  status_changed.notify();
}

void PluginLink::connected() {
  // Clearing the last error means the same failure is traced again after a successful connection.
  last_error_.clear();
  tooltip_ = "TCP CONNECTION OK";
  state_ = LinkState::Connected;
  arrow_blinking_ = false;
  status_changed.notify();
}

void PluginLink::closed() {
  keep_supervising();
  // What the plugin sent just before it went is still waiting in the socket.
  data_arrival();
  tooltip_ = "TCP CONNECTION CLOSED";
  state_ = LinkState::Closed;
  arrow_blinking_ = true;
  status_changed.notify();
}

void PluginLink::error(const std::string& description) {
  keep_supervising();
  // The supervisor retries every few seconds: the same failure is traced once.
  if (description != last_error_) core_.trace.write("plugin link error: " + description, "PLUGIN:");
  last_error_ = description;
  tooltip_ = description;
  state_ = LinkState::Error;
  arrow_blinking_ = true;
  status_changed.notify();
}

void PluginLink::data_arrival() {
  std::string data = plugin_socket_->get_data();
  remove_filler(data);
  // The peer marker is answered over the TCP link, not over the plugin socket.
  if (take_peer_marker(data)) tcp_.answer_peer();
  if (data.empty()) return;
  buffer_.append(data);
  if (buffer_.over_limit()) {
    core_.trace.write("receive buffer over " + std::to_string(ReceiveBuffer::kLimit) +
                          " bytes without a quiet tick: delivered as it stands",
                      "PLUGIN:");
    // The default FramingMode has no end-of-text code, so the whole buffer goes out as it stands,
    // in pieces of at most kLimit bytes.
    for (std::string& text : buffer_.frame_overflow(FramingMode{})) {
      processor_.receive(std::move(text), Source::Plugin);
    }
  }
  if (!framing_timer_->active()) {
    // Only the first arrival on an idle timer counts as seen; later ones make the next tick wait
    // again.
    buffer_.count_as_seen();
    framing_timer_->start(kFramingIntervalMs);
  }
}

void PluginLink::framing_tick() {
  // With no end-of-text code, each tick that follows a quiet period takes the whole buffer.
  for (std::string& text : buffer_.frame_on_tick(FramingMode{})) {
    processor_.receive(std::move(text), Source::Plugin);
  }
  // The timer runs only while bytes wait.
  if (buffer_.empty()) framing_timer_->stop();
}

void PluginLink::close() { plugin_socket_->close(); }

}  // namespace tavrin
