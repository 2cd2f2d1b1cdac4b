#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/hid.h"

namespace tavrin::testing {

// HID devices that play scripted reports on the virtual event loop: each answer comes after its
// delay, a read with nothing scripted times out, and a device can be unplugged mid-read.
class FakeHidBus : public HidBus {
 public:
  explicit FakeHidBus(EventLoop& loop) : loop_(loop) {}

  void plug(const HidDeviceInfo& info);
  void unplug(const std::string& path);
  // Opening the device fails as a node without permission does.
  void deny(const std::string& path);
  // Whether the device's reports say they are numbered (yes unless told; nullopt: unknown).
  void number_reports(const std::string& path, std::optional<bool> numbered);
  // The next read of the device answers with these bytes after the delay.
  void answer(const std::string& path, std::vector<uint8_t> bytes, int delay_ms = 10);
  // The next read of the device fails with the reason after the delay.
  void fail(const std::string& path, const std::string& reason, int delay_ms = 10);

  std::vector<HidDeviceInfo> devices() override;
  HidOpening open(const std::string& path) override;

  int opened() const { return opened_; }
  int open_devices() const;

  struct Script;

 private:
  EventLoop& loop_;
  std::vector<HidDeviceInfo> plugged_;
  std::map<std::string, std::shared_ptr<Script>> scripts_;
  int opened_ = 0;
};

// A scale as the tests use it: report identifier 3, then the five data bytes of the report text.
std::vector<uint8_t> scale_report_bytes(const std::string& report_text);

}  // namespace tavrin::testing
