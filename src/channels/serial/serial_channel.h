#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/change_signal.h"
#include "base/task.h"
#include "channels/serial/port_catalogue.h"
#include "channels/serial/serial_display.h"
#include "channels/serial/serial_receiver.h"
#include "core/output_ports.h"
#include "core/trace_log.h"
#include "platform/event_loop.h"
#include "platform/serial_devices.h"
#include "platform/serial_port.h"
#include "settings/settings_model.h"

namespace tavrin {

// The serial channel on the main port COMM and the second port COMMX:
// applying the settings of the serial section, the error state and its
// retry, the port list, and the two send operations.
class SerialChannel : public TextOutput {
 public:
  SerialChannel(EventLoop& loop, TraceLog& trace, SettingsModel& settings, SerialPort& main_port,
                SerialPort& second_port, SerialDevices& devices, SerialReceiver::Deliver deliver);

  // What a successful opening runs next: the initialisation file and the
  // DTR and RTS lines.
  void set_opening_steps(std::function<void()> steps) { opening_steps_ = std::move(steps); }
  // Told whenever the main port opens (true) or stops being open (false).
  void set_port_watch(std::function<void(bool)> watch) { port_watch_ = std::move(watch); }

  void apply_serial_settings();
  // Poll stopped, port box light red, the arrow blinking; the port is tried
  // again once a second until it opens. The reason is traced when the
  // channel was not in the error state already or the problem shown
  // changes, so a retry that keeps failing is not traced every second.
  void enter_error_state(const std::string& reason, const std::string& problem = std::string());
  // SW_USB_SCALE checked: the port box turns light red while the scale is searched.
  void show_usb_scale_search();
  // The ports from 1 to 99 that exist or are linked, and the USB serial
  // devices that could be given a number.
  std::vector<PortEntry> list_ports();
  // Makes the entry's port the serial port, linking a new device first;
  // false, traced, when the device cannot be given a number.
  bool choose_port(const PortEntry& entry);
  // The handshaking of LST_HANDSHAKING; any other text becomes "None".
  void select_handshaking();
  void close();

  // Serial send: the text as it is, without waiting for transmission.
  void send(const std::string& text) override;
  // Opens COMMX with the number and settings, writes the text and is done
  // once it has gone out (or the time it needs has passed). The port stays open.
  Task second_port_send(const std::string& text, int port_number, const std::string& settings);

  SerialReceiver& receiver() { return receiver_; }
  const SerialDisplay& display() const { return display_; }
  // Raised whenever the display changes (colour, arrow, scale mode).
  ChangeSignal display_changed;
  SerialPort& port() { return main_port_; }

 private:
  void enter_usb_scale_mode();
  bool open_main_port();
  void main_port_failed(const std::string& reason);
  void drop_second_port_input();
  void show_open();
  void tell_port_watch(bool open);
  void retry_tick();

  EventLoop& loop_;
  TraceLog& trace_;
  SettingsModel& settings_;
  SerialPort& main_port_;
  SerialPort& second_port_;
  SerialReceiver receiver_;
  PortCatalogue catalogue_;
  SerialDisplay display_;
  std::function<void()> opening_steps_;
  std::function<void(bool)> port_watch_;
  WaitGuard wait_guard_;
  std::unique_ptr<Timer> retry_timer_;  // TIM_WARNING while the arrow blinks
  bool blink_ = false;
  bool second_port_input_traced_ = false;  // once for each opening of COMMX
};

}  // namespace tavrin
