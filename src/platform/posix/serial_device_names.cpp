#include "platform/posix/serial_device_names.h"

#include <filesystem>
#include <system_error>

namespace tavrin {

std::string SerialDeviceNames::device_of(int number) const {
  if (number < 1) return std::string();
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path link = fs::path(drive_root_) / "ports" / ("COM" + std::to_string(number));
  // A link that exists but points nowhere yet (a device still to appear)
  // names a missing port; it never falls back to the built-in device.
  const bool linked = fs::exists(fs::symlink_status(link, error));
  const fs::path device = linked ? link : fs::path("/dev/ttyS" + std::to_string(number - 1));
  const fs::path resolved = fs::canonical(device, error);
  return error ? std::string() : resolved.string();
}

}  // namespace tavrin
