/*
 * Holds one serial port's state across calls. The settings and port number are kept while the port
 * is closed and used by open(). lines_ exists only while the port is open. error_text_ keeps the
 * last failure from any call until another failure replaces it.
 */
#pragma once

#include <QSerialPort>
#include <optional>

#include "platform/posix/modem_lines.h"
#include "platform/posix/serial_device_names.h"
#include "platform/serial_port.h"
#include "platform/serial_settings.h"

namespace tavrin {

// A numbered serial port over QSerialPort. Reception is signalled by
// readyRead, so an idle port costs no timer.
class QtSerialPort : public SerialPort {
 public:
  explicit QtSerialPort(SerialDeviceNames names);

  bool set_settings(const std::string& settings) override;
  void set_port_number(int number) override { number_ = number; }
  bool set_handshaking(Handshaking mode) override;

  bool open() override;
  void close() override;
  bool is_open() const override { return port_.isOpen(); }

  bool write(const std::string& bytes) override;
  std::string read_all() override;
  int receive_count() const override;
  int transmit_count() const override;
  void set_arrival_handler(std::function<void()> handler) override;
  void set_failure_handler(std::function<void(const std::string&)> handler) override;
  // Successful calls do not clear it, so it can describe an earlier failure.
  std::string error_text() const override { return error_text_; }
  bool permission_denied() const override { return permission_denied_; }

  bool set_dtr(bool on) override;
  bool set_rts(bool on) override;
  std::optional<bool> cts() const override;
  std::optional<bool> dsr() const override;

 private:
  bool apply_settings();
  bool fail(const std::string& reason);
  void failed_while_open(QSerialPort::SerialPortError error);

  SerialDeviceNames names_;
  QSerialPort port_;
  // Read only by open(), so changing it while the port is open takes effect at the next open.
  int number_ = 0;
  SerialSettings settings_;
  std::optional<ModemLines> lines_;  // while open
  std::function<void()> on_arrival_;
  std::function<void(const std::string&)> on_failure_;
  std::string error_text_;
  // True from a fatal error until its queued close runs; errors that arrive in between are
  // ignored.
  bool failure_pending_ = false;
  bool permission_denied_ = false;  // by the last open
};

}  // namespace tavrin
