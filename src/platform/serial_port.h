#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tavrin {

// 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both: the numbers the handshaking list stands for.
enum class Handshaking { None = 0, XonXoff = 1, Rts = 2, RtsXonXoff = 3 };

// One numbered serial port. Every member reports failure instead of throwing;
// callers decide whether a failure matters. Bytes are characters one to one.
class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // "9600,N,8,1": baud rate, parity letter, data bits, stop bits. False, and
  // nothing changed, for a text that does not read that way.
  virtual bool set_settings(const std::string& settings) = 0;
  virtual void set_port_number(int number) = 0;
  virtual bool set_handshaking(Handshaking mode) = 0;

  // Opens with the current number and settings; false when the port is
  // missing or busy.
  virtual bool open() = 0;
  virtual void close() = 0;
  virtual bool is_open() const = 0;

  // Queues the bytes and returns at once.
  virtual bool write(const std::string& bytes) = 0;
  // Every byte waiting, emptying the receive buffer; empty when none waits.
  virtual std::string read_all() = 0;
  virtual int receive_count() const = 0;
  virtual int transmit_count() const = 0;
  // Runs whenever bytes arrive, so that nobody has to poll an idle port.
  virtual void set_arrival_handler(std::function<void()> handler) = 0;
  // Runs with the reason when the open port fails on its own: the device
  // went away or hung up, or a read failed. The port is closed by then.
  virtual void set_failure_handler(std::function<void(const std::string& reason)> handler) = 0;
  // Why the last call that returned false failed.
  virtual std::string error_text() const = 0;
  // Whether the last open failed because the device exists but this user
  // may not open it.
  virtual bool permission_denied() const = 0;

  virtual bool set_dtr(bool on) = 0;
  virtual bool set_rts(bool on) = 0;
  // No value when the line cannot be read (port closed).
  virtual std::optional<bool> cts() const = 0;
  virtual std::optional<bool> dsr() const = 0;
};

}  // namespace tavrin
