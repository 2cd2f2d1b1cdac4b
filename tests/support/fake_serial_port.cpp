/*
 * Backs the fake serial port: it opens only when its number is in existing and not in forbidden,
 * and the write, read and line calls check the open state first. Tests feed bytes with arrive()
 * and remove the device with vanish(), which also erases its number from existing, so a later
 * open() fails.
 */
#include "fake_serial_port.h"

#include <algorithm>
#include <utility>

namespace tavrin::testing {

bool FakeSerialPort::set_settings(const std::string& settings) {
  // An unparsable setting leaves the previous text in place.
  if (!parse_serial_settings(settings)) return false;
  settings_text_ = settings;
  return true;
}

bool FakeSerialPort::open() {
  open_ = existing.contains(number_) && !forbidden.contains(number_);
  if (open_) ++opens_;
  return open_;
}

bool FakeSerialPort::write(const std::string& bytes) {
  if (!open_ || refuse_writes) return false;
  written += bytes;
  // The transmit count is set, not added to: each write resets it to pending_transmit.
  transmit_count_ = pending_transmit;
  return true;
}

std::string FakeSerialPort::read_all() {
  ++reads;
  if (!open_) return std::string();
  return std::exchange(received_, std::string());
}

bool FakeSerialPort::set_dtr(bool on) {
  if (!open_ || refuse_lines) return false;
  dtr = on;
  dtr_changes.push_back(on);
  return true;
}

bool FakeSerialPort::set_rts(bool on) {
  if (!open_ || refuse_lines) return false;
  rts = on;
  rts_changes.push_back(on);
  return true;
}

std::optional<bool> FakeSerialPort::cts() const {
  if (!open_) return std::nullopt;
  return cts_line;
}

std::optional<bool> FakeSerialPort::dsr() const {
  if (!open_) return std::nullopt;
  return dsr_line;
}

void FakeSerialPort::arrive(const std::string& bytes) {
  received_ += bytes;
  // Bytes that arrive while the port is closed are still kept, but no handler is told.
  if (open_ && on_arrival_) on_arrival_();
}

void FakeSerialPort::vanish(const std::string& reason) {
  if (!open_) return;
  open_ = false;
  existing.erase(number_);
  if (on_failure_) on_failure_(reason);
}

}  // namespace tavrin::testing
