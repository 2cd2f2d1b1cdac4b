/*
 * Drives the main serial port from the serial section's settings, and the second port for one-off
 * sends, keeping a SerialDisplay that views redraw when display_changed fires.
 * apply_serial_settings closes and reopens the main port. It then either shows the port open and
 * starts the receiver, or enters the error state. In the error state a 500 ms timer blinks the
 * arrow and calls apply_serial_settings again on alternate ticks until the port opens. A port text
 * naming USBSCALE bypasses the serial port altogether.
 */
#include "channels/serial/serial_channel.h"

#include <algorithm>

#include "channels/serial/serial_settings_text.h"
#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

// Half-period of the blink; retry_tick reopens only on the ticks that make the arrow visible, so a
// failing port is tried once every 1000 ms.
constexpr int kBlinkMs = 500;
constexpr const char* kTraceLabel = "COM:";
constexpr double kDrainStep = 0.005;
// A port held back by its handshaking would otherwise keep the line waiting forever.
constexpr double kDrainSlack = 2.0;

// Rounds the port text and clamps it to -1..1000000 so the cast to int cannot overflow; "-7" gives
// -1 and "5000000" gives 1000000.
int port_number_of(const std::string& text) {
  const double number = round_half_even(read_number(text));
  return static_cast<int>(std::clamp(number, -1.0, 1e6));
}

// Seconds the bytes need on the line at that baud rate, ten bits a byte.
double transmission_seconds(size_t bytes, const std::string& settings) {
  // A baud rate reading as zero or below gives 0 seconds, leaving only kDrainSlack; 100 bytes at
  // 9600 baud take 100 * 10 / 9600 ≈ 0.104 s.
  const double baud = read_number(field_of(settings, ",", 1));
  return baud > 0 ? static_cast<double>(bytes) * 10 / baud : 0;
}

}  // namespace

SerialChannel::SerialChannel(EventLoop& loop, TraceLog& trace, SettingsModel& settings,
                             SerialPort& main_port, SerialPort& second_port, SerialDevices& devices,
                             SerialReceiver::Deliver deliver)
    : loop_(loop),
      trace_(trace),
      settings_(settings),
      main_port_(main_port),
      second_port_(second_port),
      receiver_(loop, trace, main_port, std::move(deliver)),
      catalogue_(devices),
      retry_timer_(loop.create_timer([this] { retry_tick(); })) {
  // Main-port failures go to the error state, second-port failures are only traced; the receiver
  // built above has already taken the main port's arrival handler.
  main_port_.set_failure_handler([this](const std::string& reason) { main_port_failed(reason); });
  second_port_.set_failure_handler([this](const std::string& reason) {
    trace_.write("second port failed: " + reason, kTraceLabel);
  });
  second_port_.set_arrival_handler([this] { drop_second_port_input(); });
}

void SerialChannel::apply_serial_settings() {
  if (to_upper(settings_.get(&SerialSection::port)).find("USBSCALE") != std::string::npos) {
    enter_usb_scale_mode();
    display_changed.notify();
    return;
  }
  display_.usb_scale_mode = false;
  display_.port_enabled = true;
  display_changed.notify();

  // The receiver stops before the port closes, so no poll tick reads the port while it is being
  // reopened.
  receiver_.stop();
  main_port_.close();
  tell_port_watch(false);
  receiver_.reset_reference();
  receiver_.values().set_pause_text(trim_blanks(settings_.get(&SerialSection::frame_timeout)));
  receiver_.values().set_end_of_text(trim_blanks(settings_.get(&SerialSection::end_of_line)));
  if (!open_main_port()) {
    // An empty port text is the disabled section's: nothing worth a trace.
    const bool no_port = is_blank(settings_.get(&SerialSection::port));
    // A permission failure records kNoPermission as its problem, so later retries that fail the
    // same way compare equal in enter_error_state and are not traced again.
    if (main_port_.permission_denied()) {
      enter_error_state(
          std::string(SerialDisplay::kNoPermission) + " (" + main_port_.error_text() + ")",
          SerialDisplay::kNoPermission);
    } else {
      // With a blank port the reason is empty and nothing is traced, but the blink and retry still
      // start.
      enter_error_state(no_port ? std::string() : main_port_.error_text());
    }
    return;
  }
  show_open();
  receiver_.start();
  tell_port_watch(true);
  if (opening_steps_) opening_steps_();
}

bool SerialChannel::open_main_port() {
  const SerialSection serial = settings_.read<SerialSection>();
  const std::string settings =
      serial_settings_text(serial.baud_rate, serial.parity, serial.data_bits, serial.stop_bits);
  if (!main_port_.set_settings(settings)) return false;  // the port tells why
  main_port_.set_port_number(port_number_of(serial.port));
  return main_port_.open();
}

void SerialChannel::enter_usb_scale_mode() {
  display_.usb_scale_mode = true;
  display_.port_enabled = false;
  // The serial port is not used in this mode, so there is nothing to retry.
  retry_timer_->stop();
  if (!settings_.get(&SerialSection::usb_scale)) settings_.set(&SerialSection::usb_scale, true);
}

void SerialChannel::show_usb_scale_search() {
  display_.port_colour = SerialDisplay::kErrorColour;
  display_.scale_status = "... Search Scale ...";
  display_.scale_status_colour = SerialDisplay::kErrorColour;
  display_changed.notify();
}

void SerialChannel::show_open() {
  // Clearing blink_ means that after a later error the first tick turns blink_ true and retries
  // 500 ms in.
  retry_timer_->stop();
  blink_ = false;
  display_.port_colour = SerialDisplay::kOpenColour;
  display_.arrow_visible = false;
  display_.arrow_tag = "0";
  display_.problem.clear();
  display_changed.notify();
}

void SerialChannel::main_port_failed(const std::string& reason) {
  enter_error_state("serial port failed: " + reason);
}

void SerialChannel::enter_error_state(const std::string& reason, const std::string& problem) {
  // Whether this is news is judged before the problem is overwritten: entering from outside the
  // error state, or with a different problem, traces the reason. An empty reason is never traced.
  const bool news = !display_.in_error() || problem != display_.problem;
  if (news && !reason.empty()) trace_.write(reason, kTraceLabel);
  display_.problem = problem;
  receiver_.stop();
  // The watch hears the port's real state, which can still be open when the error came from a
  // refused DTR or RTS change.
  tell_port_watch(main_port_.is_open());
  display_.port_colour = SerialDisplay::kErrorColour;
  display_.arrow_visible = true;
  display_.arrow_tag = "1";
  // Started only when idle, so repeated errors during a retry keep the blink phase.
  if (!retry_timer_->active()) retry_timer_->start(kBlinkMs);
  display_changed.notify();
}

void SerialChannel::retry_tick() {
  if (!display_.in_error()) {
    retry_timer_->stop();
    return;
  }
  blink_ = !blink_;
  display_.arrow_visible = blink_;
  display_changed.notify();
  // A disabled section with no port has nothing to retry.
  const bool quiet =
      is_blank(settings_.get(&SerialSection::port)) && !settings_.get(&SerialSection::enabled);
  // A blank, disabled section keeps blinking without reopening; otherwise one try falls on every
  // second tick.
  if (blink_ && !quiet) apply_serial_settings();
}

// The second port is only written to; what its device sends would pile up
// in memory for as long as the port stays open.
void SerialChannel::drop_second_port_input() {
  // Everything waiting is read and discarded on each arrival; only the first non-empty read after
  // each opening is traced.
  const size_t dropped = second_port_.read_all().size();
  if (dropped == 0 || second_port_input_traced_) return;
  second_port_input_traced_ = true;
  trace_.write("bytes received on the second port are dropped", kTraceLabel);
}

std::vector<PortEntry> SerialChannel::list_ports() {
  receiver_.stop();
  main_port_.close();
  apply_serial_settings();
  return catalogue_.entries();
}

bool SerialChannel::choose_port(const PortEntry& entry) {
  const std::optional<int> number = catalogue_.choose(entry);
  if (!number) {
    trace_.write("no port number for " + entry.device + ": " + catalogue_.error_text(),
                 kTraceLabel);
    return false;
  }
  settings_.set(&SerialSection::port, std::to_string(*number));
  return true;
}

void SerialChannel::select_handshaking() {
  const std::optional<Handshaking> mode =
      handshaking_of(settings_.get(&SerialSection::handshaking));
  if (!mode) {
    settings_.set(&SerialSection::handshaking, "None");  // runs this again with "None"
    return;
  }
  main_port_.set_handshaking(*mode);
}

void SerialChannel::tell_port_watch(bool open) {
  if (port_watch_) port_watch_(open);
}

void SerialChannel::close() {
  receiver_.stop();
  main_port_.close();
  tell_port_watch(false);
  second_port_.close();
}

void SerialChannel::send(const std::string& text) {
  // A failed write is only traced; it neither enters the error state nor stops the receiver.
  if (!main_port_.write(text))
    trace_.write("serial send failed: " + main_port_.error_text(), kTraceLabel);
}

Task SerialChannel::second_port_send(const std::string& text, int port_number,
                                     const std::string& settings) {
  // Closing first lets a new number and settings take effect, even when an earlier send left the
  // port open.
  second_port_.close();
  second_port_.set_port_number(port_number);
  second_port_input_traced_ = false;
  if (!second_port_.set_settings(settings) || !second_port_.open() || !second_port_.write(text)) {
    trace_.write(
        "second port " + std::to_string(port_number) + " send failed: " + second_port_.error_text(),
        kTraceLabel);
    co_return;
  }
  // The wait ends when the transmit count reaches zero, or after 2 s plus twice the transmission
  // time. For 100 bytes at 9600 baud that is 2 + 2 * 0.104 ≈ 2.21 s, about 442 steps of 5 ms.
  const double limit = kDrainSlack + 2 * transmission_seconds(text.size(), settings);
  for (double waited = 0; second_port_.transmit_count() > 0 && waited < limit;
       waited += kDrainStep) {
    co_await loop_.sleep(kDrainStep, wait_guard_);
  }
}

}  // namespace tavrin
