/*
 * Formats the port list for the command line. Numbered entries come first, then the unlinked USB
 * devices, each followed by an ln -s command that links it under ports_folder as COM plus the next
 * free number.
 */
#include "channels/serial/port_listing.h"

#include <algorithm>

namespace tavrin {

std::string port_listing_text(const std::vector<PortEntry>& entries,
                              const std::vector<int>& free_numbers,
                              const std::string& ports_folder) {
  std::string numbered = "Serial ports (number, device):\n";
  std::string unlinked;
  size_t next_free = 0;
  for (const PortEntry& entry : entries) {
    if (entry.number != 0) {
      std::string number = std::to_string(entry.number);
      // Pads the number to at least three characters, so "3" becomes "3" followed by two spaces
      // and the devices line up.
      number.resize(std::max<size_t>(number.size(), 3), ' ');
      numbered += "  " + number + " " + entry.device;
      if (entry.missing) numbered += "  missing (unplugged?)";
      if (!entry.description.empty()) numbered += "  " + entry.description;
      numbered += '\n';
      continue;
    }
    unlinked += "  " + entry.description + "  " + entry.device + '\n';
    // Once the free numbers run out, the remaining devices are listed without a command.
    if (next_free < free_numbers.size()) {
      const std::string link = ports_folder + "/COM" + std::to_string(free_numbers[next_free++]);
      unlinked += "    ln -s " + shell_quoted(entry.device) + " " + shell_quoted(link) + '\n';
    }
  }
  // Numbered entries come first in the list, so an empty list or a first entry of 0 means no port
  // is numbered.
  if (entries.empty() || entries.front().number == 0) numbered += "  (none)\n";
  if (unlinked.empty()) return numbered;
  return numbered + "USB serial devices without a port number (the command links each one):\n" +
         unlinked;
}

std::string shell_quoted(const std::string& text) {
  std::string quoted = "'";
  // Each single quote becomes '\'' (close the quote, add an escaped quote, reopen), so it's
  // becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace tavrin
