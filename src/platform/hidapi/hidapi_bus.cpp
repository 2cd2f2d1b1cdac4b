#include "platform/hidapi/hidapi_bus.h"

#include <hidapi/hidapi.h>
#include <unistd.h>

#include <cerrno>
#include <cwchar>

#include "base/code_page.h"
#include "platform/hidapi/report_descriptor.h"
#include "platform/hidapi/threaded_hid_device.h"

namespace tavrin {

namespace {

// Point-of-sale scale reports are a few bytes; this holds any report a scale sends.
constexpr size_t kReportCapacity = 64;

// One read of the device; the reports queued behind it are read too and the newest is kept,
// so a scale that reports faster than it is polled is never read late.
HidReport read_newest(hid_device* device, int timeout_ms) {
  const auto failed = [device] {
    const wchar_t* reason = hid_error(device);
    return HidReport{HidReport::Outcome::Failed,
                     {},
                     std::nullopt,
                     reason ? code_page_text(reason) : "unknown error"};
  };
  std::vector<uint8_t> buffer(kReportCapacity);
  int count = hid_read_timeout(device, buffer.data(), buffer.size(), timeout_ms);
  if (count == 0) return {HidReport::Outcome::TimedOut, {}, std::nullopt, {}};
  if (count < 0) return failed();
  HidReport report{HidReport::Outcome::Received, {}, std::nullopt, {}};
  while (count > 0) {
    report.bytes.assign(buffer.begin(), buffer.begin() + count);
    count = hid_read_timeout(device, buffer.data(), buffer.size(), 0);
  }
  if (count < 0) return failed();
  return report;
}

}  // namespace

std::string code_page_text(const wchar_t* text) {
  std::string result;
  for (; text && *text; ++text) {
    const std::optional<unsigned char> code = unicode_to_cp1252(static_cast<char32_t>(*text));
    result += code ? static_cast<char>(*code) : '?';
  }
  return result;
}

HidapiBus::HidapiBus(EventLoop& loop) : loop_(loop), initialised_(hid_init() == 0) {}

HidapiBus::~HidapiBus() {
  if (initialised_) hid_exit();
}

std::vector<HidDeviceInfo> HidapiBus::devices() {
  std::vector<HidDeviceInfo> devices;
  if (!initialised_) return devices;
  hid_device_info* const list = hid_enumerate(0, 0);
  for (const hid_device_info* info = list; info; info = info->next) {
    devices.push_back({info->vendor_id, info->product_id, code_page_text(info->manufacturer_string),
                       code_page_text(info->product_string), info->path ? info->path : ""});
  }
  hid_free_enumeration(list);
  return devices;
}

HidOpening HidapiBus::open(const std::string& path) {
  HidOpening opening;
  if (!initialised_) return opening;
  hid_device* const device = hid_open_path(path.c_str());
  if (!device) {
    // The node exists but this user may not read and write it (no udev rule yet).
    opening.permission_denied = access(path.c_str(), F_OK) == 0 &&
                                access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES;
    return opening;
  }
  std::shared_ptr<hid_device> owned(device, hid_close);
  const std::optional<bool> numbered = numbered_reports(path);
  opening.device = std::make_unique<ThreadedHidDevice>(loop_, [owned, numbered](int timeout_ms) {
    HidReport report = read_newest(owned.get(), timeout_ms);
    report.numbered = numbered;
    return report;
  });
  return opening;
}

}  // namespace tavrin
