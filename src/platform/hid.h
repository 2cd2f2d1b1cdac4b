#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// One HID device present on the machine. The strings are in the system code page; characters
// the code page lacks arrive as "?".
struct HidDeviceInfo {
  uint16_t vendor_id = 0;
  uint16_t product_id = 0;
  std::string manufacturer;
  std::string product;
  std::string path;
};

// The outcome of reading one input report.
struct HidReport {
  enum class Outcome { Received, TimedOut, Failed };
  Outcome outcome = Outcome::Failed;
  // As the device sends them: the report number first only when the device numbers its reports.
  std::vector<uint8_t> bytes;
  // Whether the device numbers its reports, from its report descriptor; unknown when the
  // descriptor cannot be read.
  std::optional<bool> numbered;
  // Why the read failed (the system's error text), when it did.
  std::string error;
};

// An open HID device. A read never blocks the caller: the outcome arrives later as an event of
// the event loop. At most one read is pending; none arrives after the device is destroyed.
class HidDevice {
 public:
  virtual ~HidDevice() = default;
  virtual void read_report(int timeout_ms, std::function<void(HidReport)> done) = 0;
};

// The result of opening a device: the device, or why it could not be opened.
struct HidOpening {
  std::unique_ptr<HidDevice> device;
  bool permission_denied = false;
};

class HidBus {
 public:
  virtual ~HidBus() = default;
  virtual std::vector<HidDeviceInfo> devices() = 0;
  virtual HidOpening open(const std::string& path) = 0;
};

}  // namespace tavrin
