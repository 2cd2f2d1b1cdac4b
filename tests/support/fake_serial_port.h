#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/serial_port.h"
#include "platform/serial_settings.h"

namespace tavrin::testing {

// A serial port in memory: tests make bytes arrive, read what was written
// and set the input lines; the ports that "exist" and the ones that refuse
// to open are listed.
class FakeSerialPort : public SerialPort {
 public:
  bool set_settings(const std::string& settings) override;
  void set_port_number(int number) override { number_ = number; }
  bool set_handshaking(Handshaking mode) override {
    handshaking = mode;
    return true;
  }

  bool open() override;
  void close() override { open_ = false; }
  bool is_open() const override { return open_; }

  bool write(const std::string& bytes) override;
  std::string read_all() override;
  int receive_count() const override { return static_cast<int>(received_.size()); }
  int transmit_count() const override { return transmit_count_; }
  void set_arrival_handler(std::function<void()> handler) override {
    on_arrival_ = std::move(handler);
  }
  void set_failure_handler(std::function<void(const std::string&)> handler) override {
    on_failure_ = std::move(handler);
  }
  std::string error_text() const override { return "port " + std::to_string(number_) + " refused"; }
  bool permission_denied() const override { return !open_ && forbidden.contains(number_); }

  bool set_dtr(bool on) override;
  bool set_rts(bool on) override;
  std::optional<bool> cts() const override;
  std::optional<bool> dsr() const override;

  // The peer sends bytes.
  void arrive(const std::string& bytes);
  // The device goes away while the port is open.
  void vanish(const std::string& reason);

  std::set<int> existing{1};
  std::set<int> forbidden;    // exist, but refuse this user: they never open
  bool refuse_lines = false;  // DTR and RTS changes fail
  bool refuse_writes = false;
  int pending_transmit = 0;  // the transmit count right after a write
  bool cts_line = false;
  bool dsr_line = false;
  Handshaking handshaking = Handshaking::None;

  // Observations.
  int number() const { return number_; }
  const std::string& settings_text() const { return settings_text_; }
  int opens() const { return opens_; }
  std::string written;
  std::vector<bool> dtr_changes;
  std::vector<bool> rts_changes;
  std::optional<bool> dtr;
  std::optional<bool> rts;
  int reads = 0;

  // Lets a test drain the transmit buffer as time goes by.
  void drain(int bytes) { transmit_count_ = std::max(0, transmit_count_ - bytes); }

 private:
  int number_ = 0;
  std::string settings_text_ = "9600,N,8,1";
  bool open_ = false;
  int opens_ = 0;
  std::string received_;
  int transmit_count_ = 0;
  std::function<void()> on_arrival_;
  std::function<void(const std::string&)> on_failure_;
};

}  // namespace tavrin::testing
