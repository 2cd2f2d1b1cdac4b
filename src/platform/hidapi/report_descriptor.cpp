#include "platform/hidapi/report_descriptor.h"

#include <fstream>
#include <iterator>

namespace tavrin {

namespace {

constexpr uint8_t kLongItem = 0xFE;
// Global item "Report ID": tag 8, type 1; the low two bits are the data size.
constexpr uint8_t kReportIdItem = 0x84;

}  // namespace

bool declares_report_ids(const std::vector<uint8_t>& descriptor) {
  for (size_t at = 0; at < descriptor.size();) {
    const uint8_t prefix = descriptor[at];
    if (prefix == kLongItem) {
      if (at + 1 >= descriptor.size()) return false;
      at += 3 + descriptor[at + 1];
      continue;
    }
    if ((prefix & 0xFC) == kReportIdItem) return true;
    const size_t data_size = (prefix & 3) == 3 ? 4 : prefix & 3;
    at += 1 + data_size;
  }
  return false;
}

std::vector<uint8_t> report_descriptor_of(const std::string& device_path,
                                          const std::string& sys_class) {
  const size_t slash = device_path.rfind('/');
  const std::string node = device_path.substr(slash == std::string::npos ? 0 : slash + 1);
  if (node.rfind("hidraw", 0) != 0) return {};
  std::ifstream file(sys_class + "/" + node + "/device/report_descriptor", std::ios::binary);
  if (!file) return {};
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::optional<bool> numbered_reports(const std::string& device_path) {
  const std::vector<uint8_t> descriptor = report_descriptor_of(device_path);
  if (descriptor.empty()) return std::nullopt;
  return declares_report_ids(descriptor);
}

}  // namespace tavrin
