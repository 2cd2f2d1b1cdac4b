/*
 * Lists the ports without starting the program: it finds the drive root from TAVRIN_ROOT,
 * XDG_DATA_HOME and HOME, catalogues the serial devices named below that root, and formats their
 * entries, the free numbers and the root's "ports" directory.
 */
#include "wiring/port_listing.h"

#include <cstdlib>
#include <filesystem>

#include "base/drive_paths.h"
#include "channels/serial/port_catalogue.h"
#include "channels/serial/port_listing.h"
#include "platform/qt/qt_serial_devices.h"

namespace tavrin {

std::string list_ports_text() {
  const std::string root = drive_root_from(std::getenv("TAVRIN_ROOT"), std::getenv("XDG_DATA_HOME"),
                                           std::getenv("HOME"));
  QtSerialDevices devices{SerialDeviceNames(root)};
  PortCatalogue catalogue(devices);
  const std::vector<PortEntry> entries = catalogue.entries();
  return port_listing_text(entries, catalogue.free_numbers(entries.size()),
                           (std::filesystem::path(root) / "ports").string());
}

}  // namespace tavrin
