#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// Whether a device's reports are numbered: its report descriptor holds a Report ID item. Without a
// readable descriptor the answer is unknown.
bool declares_report_ids(const std::vector<uint8_t>& descriptor);

// The report descriptor of a hidraw node ("/dev/hidraw3") as the kernel shows it under
// sys_class ("/sys/class/hidraw"); empty when it cannot be read.
std::vector<uint8_t> report_descriptor_of(const std::string& device_path,
                                          const std::string& sys_class = "/sys/class/hidraw");

// Both together: unknown when the descriptor cannot be read.
std::optional<bool> numbered_reports(const std::string& device_path);

}  // namespace tavrin
