#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/serial_devices.h"

namespace tavrin {

// One line of the port list.
struct PortEntry {
  int number = 0;           // 0: a USB device that no port is linked to yet
  std::string device;       // the link's target as written, the built-in port, or the
                            // name a new link would point to
  std::string description;  // the USB device's own words; empty for other devices
  bool missing = false;     // a link whose device is gone (unplugged)

  bool operator==(const PortEntry&) const = default;
};

// The numbered ports and the USB serial devices that could be numbered.
// Numbers 1 to 9 stay for the built-in ports; a USB device chosen from the
// list is linked as the lowest free number from 10 up, to the name the
// system keeps for it from one plugging to the next (its kernel name when it
// has none), so it is found again on whatever kernel name it comes back.
class PortCatalogue {
 public:
  static constexpr int kHighestPort = 99;
  static constexpr int kFirstLinkedPort = 10;

  explicit PortCatalogue(SerialDevices& devices) : devices_(devices) {}

  // The ports 1 to 99 that exist or are linked, then the USB devices that no
  // port leads to.
  std::vector<PortEntry> entries() const;
  // The number of the entry's port. A new device gets the link that already
  // leads to it, else a link made now; no value when no number from 10 to 99
  // is free or the link cannot be made (error_text() says why).
  std::optional<int> choose(const PortEntry& entry);
  const std::string& error_text() const { return error_text_; }

  // The numbers from 10 up that no link takes, lowest first, at most `count`.
  std::vector<int> free_numbers(size_t count) const;

 private:
  SerialDevices& devices_;
  std::string error_text_;
};

// "USB Scanner (Honeywell, serial 1234)": the parts the device gives.
std::string describe_device(const SerialDevice& device);
// A line of the window's port list: "3", "10  USB Scanner (Honeywell)",
// "11  missing: /dev/serial/by-id/...", "new  USB Scale (...)".
std::string port_entry_text(const PortEntry& entry);

}  // namespace tavrin
