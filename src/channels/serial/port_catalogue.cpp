/*
 * Builds the port list from the numbered port links and the USB serial devices, and turns a chosen
 * entry into a port number. entries() pairs each numbered port with the USB device that its device
 * resolves to, and removes that device from the unlinked set. Whatever remains is listed with
 * number 0. choose() returns the number of a numbered entry directly. Otherwise it reuses a link
 * that already reaches the device, or links the lowest free number, and records error_text_ when
 * that fails.
 */
#include "channels/serial/port_catalogue.h"

namespace tavrin {

std::vector<PortEntry> PortCatalogue::entries() const {
  std::vector<SerialDevice> unlinked = devices_.usb_devices();
  std::vector<PortEntry> entries;
  for (int number = 1; number <= kHighestPort; ++number) {
    const std::optional<std::string> link = devices_.port_link(number);
    const std::string device = devices_.device_of(number);
    // A number with neither a link nor a device is skipped. A link whose device is gone stays in
    // the list, marked missing because device is empty.
    if (!link && device.empty()) continue;
    PortEntry entry{number, link.value_or(device), std::string(), device.empty()};
    for (auto usb = unlinked.begin(); usb != unlinked.end(); ++usb) {
      // Both sides are compared as resolved device names, so a link made through a stable name
      // still finds its USB device. Erasing attaches each device to one port at most, and the
      // break comes before the invalidated iterator is used.
      if (!device.empty() && devices_.resolve(usb->kernel_name) == device) {
        entry.description = describe_device(*usb);
        unlinked.erase(usb);
        break;
      }
    }
    entries.push_back(std::move(entry));
  }
  for (const SerialDevice& usb : unlinked) {
    // Leftover devices are named by their stable name when they have one, so a link made from this
    // entry survives replugging.
    entries.push_back({0, usb.stable_name.empty() ? usb.kernel_name : usb.stable_name,
                       describe_device(usb), false});
  }
  return entries;
}

std::optional<int> PortCatalogue::choose(const PortEntry& entry) {
  if (entry.number != 0) return entry.number;
  // A link made since the list was shown, or by hand, is used as it is.
  const std::string device = devices_.resolve(entry.device);
  for (int number = 1; number <= kHighestPort; ++number) {
    const std::optional<std::string> link = devices_.port_link(number);
    // A link matches when it is written exactly as the entry's name or resolves to the same
    // device. When resolution gives nothing, only the exact text can match.
    if (link && (*link == entry.device || (!device.empty() && devices_.resolve(*link) == device))) {
      return number;
    }
  }
  // Only the lowest free number is used, so one is enough.
  const std::vector<int> free = free_numbers(1);
  if (free.empty()) {
    error_text_ = "no free port number from " + std::to_string(kFirstLinkedPort) + " to " +
                  std::to_string(kHighestPort);
    return std::nullopt;
  }
  if (!devices_.link_port(free.front(), entry.device)) {
    error_text_ = devices_.error_text();
    return std::nullopt;
  }
  return free.front();
}

std::vector<int> PortCatalogue::free_numbers(size_t count) const {
  std::vector<int> free;
  // The scan stops once count numbers are found, so a count of 0 gives an empty list.
  for (int number = kFirstLinkedPort; number <= kHighestPort && free.size() < count; ++number) {
    if (!devices_.port_link(number)) free.push_back(number);
  }
  return free;
}

std::string describe_device(const SerialDevice& device) {
  std::string details;
  auto add = [&details](const std::string& part) {
    if (part.empty()) return;
    if (!details.empty()) details += ", ";
    details += part;
  };
  add(device.manufacturer);
  // With manufacturer "M" and serial "7", details is "M, serial 7" and the result is "name (M,
  // serial 7)". With neither, the result is the bare description, or the kernel name when the
  // description is empty.
  if (!device.serial_number.empty()) add("serial " + device.serial_number);
  const std::string& name = device.description.empty() ? device.kernel_name : device.description;
  return details.empty() ? name : name + " (" + details + ")";
}

std::string port_entry_text(const PortEntry& entry) {
  // Number 0 marks a device without a link. For numbered entries, missing takes precedence over a
  // description.
  if (entry.number == 0) return "new  " + entry.description;
  const std::string number = std::to_string(entry.number);
  if (entry.missing) return number + "  missing: " + entry.device;
  return entry.description.empty() ? number : number + "  " + entry.description;
}

}  // namespace tavrin
