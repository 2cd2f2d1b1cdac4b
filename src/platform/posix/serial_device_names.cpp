#include "platform/posix/serial_device_names.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>

namespace tavrin {

namespace fs = std::filesystem;

std::string SerialDeviceNames::link_path(int number) const {
  return (fs::path(drive_root_) / "ports" / ("COM" + std::to_string(number))).string();
}

std::string SerialDeviceNames::device_of(int number) const {
  if (number < 1) return std::string();
  // A link that exists but points nowhere yet (a device still to appear)
  // names a missing port; it never falls back to the built-in device.
  const std::string link = link_path(number);
  std::error_code error;
  const bool linked = fs::exists(fs::symlink_status(link, error));
  return resolved_device(linked ? link : "/dev/ttyS" + std::to_string(number - 1));
}

std::optional<std::string> SerialDeviceNames::port_link(int number) const {
  if (number < 1) return std::nullopt;
  std::error_code error;
  const fs::path target = fs::read_symlink(link_path(number), error);
  if (error) return std::nullopt;
  return target.string();
}

std::string SerialDeviceNames::link_port(int number, const std::string& device) const {
  const fs::path link = link_path(number);
  std::error_code error;
  fs::create_directories(link.parent_path(), error);
  if (!error) fs::create_symlink(device, link, error);
  return error ? link.string() + ": " + error.message() : std::string();
}

std::string resolved_device(const std::string& path) {
  std::error_code error;
  const fs::path resolved = fs::canonical(path, error);
  return error ? std::string() : resolved.string();
}

std::string stable_serial_name(const std::string& kernel_name, const std::string& by_id_folder) {
  const std::string device = resolved_device(kernel_name);
  if (device.empty()) return std::string();
  std::error_code error;
  std::set<std::string> names;  // in name order, so the choice never depends on the folder's order
  for (const fs::directory_entry& entry : fs::directory_iterator(by_id_folder, error)) {
    if (resolved_device(entry.path().string()) == device) names.insert(entry.path().string());
  }
  return names.empty() ? std::string() : *names.begin();
}

bool access_denied(const std::string& device) {
  return ::access(device.c_str(), R_OK | W_OK) != 0 && errno == EACCES;
}

}  // namespace tavrin
