// A USB serial device stands here as a socat pseudo-terminal under a by-id
// style name that stays the same while the kernel name changes, as the
// system's /dev/serial/by-id names do.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../tavrin_process.h"
#include "virtual_serial_pair.h"

namespace tavrin::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh root with a ports folder, where a COM<number> link names a serial port.
class ReplugTest : public ::testing::Test {
 protected:
  ReplugTest() { fs::create_directories(root.path() + "/ports"); }
  std::string at(const std::string& relative) const { return root.path() + "/" + relative; }
  // create_symlink throws if a link of that name already exists.
  void link_port(int number, const std::string& device) const {
    fs::create_symlink(device, at("ports/COM" + std::to_string(number)));
  }

  TemporaryRoot root;
  // The by-id style path where the replug test creates its device each time.
  const std::string stable_name = at("by-id/usb-Tavrin_Test_Scanner_0001-if00");
};

// Counts every occurrence of part in text; the search resumes one past each hit, so overlapping
// occurrences count too.
size_t count(const std::string& text, const std::string& part) {
  size_t found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

TEST_F(ReplugTest, AnUnpluggedDeviceIsAMissingPortAndComesBackOnAnotherKernelName) {
  link_port(10, stable_name);
  root.write("Velmora.CFG/TOUCHE_REM.CFG", "10\r\n");
  auto device = std::make_unique<VirtualSerialPair>(stable_name, at("peer"));
  ASSERT_TRUE(device->ready());
  // The kernel name behind the stable name before the unplug, to compare with the one after the
  // replug.
  const fs::path first_name = fs::canonical(stable_name);
  TavrinProcess tavrin(root, {"--headless"}, true);
  device->write("first\r");
  ASSERT_TRUE(tavrin.wait_for_output("RX SERIAL:first", 10)) << tavrin.output();

  // Destroying the pair takes the device away.
  device.reset();           // unplugged
  fs::remove(stable_name);  // when socat has not taken its link away itself
  ASSERT_TRUE(tavrin.wait_for_output("SERIAL: port 10 ERROR", 10)) << tavrin.output();

  // The old kernel name stays taken, so the device comes back under another.
  const int taken = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(taken, 0);
  device = std::make_unique<VirtualSerialPair>(stable_name, at("peer"));
  ASSERT_TRUE(device->ready());
  EXPECT_NE(fs::canonical(stable_name), first_name);
  bool seen = false;
  // Up to 20 writes, each waited on for 0.5 s, give the program's retry time to reopen the port.
  for (int attempt = 0; attempt < 20 && !seen; ++attempt) {
    device->write("back\r");
    seen = tavrin.wait_for_output("RX SERIAL:back", 0.5);
  }
  ::close(taken);
  ASSERT_TRUE(seen) << tavrin.output();
  // Two open messages are expected: one at start-up and one at the reopening after the replug.
  EXPECT_EQ(count(tavrin.output(), "SERIAL: port 10 open"), 2u) << tavrin.output();
  tavrin.write_input("{TX_SERIAL[to device]}\n");
  EXPECT_EQ(device->read(9, 10), "to device");
}

TEST_F(ReplugTest, ListPortsNumbersTheLinkedPortsAndShowsTheMissingOnes) {
  // Port 3 is a live pair created at its COM3 link, while port 12 links to the stable name, where
  // no device exists in this test.
  VirtualSerialPair device(at("ports/COM3"), at("peer"));
  ASSERT_TRUE(device.ready());
  link_port(12, stable_name);  // unplugged
  // The listing runs to its end with no input.
  const std::string listing = run_to_end(root, {"--list-ports"}, "");
  EXPECT_NE(listing.find("Serial ports (number, device):\n"), std::string::npos) << listing;
  // Numbers are padded to one column width: three spaces follow 3, two follow 12.
  EXPECT_NE(listing.find("\n  3   " + fs::read_symlink(at("ports/COM3")).string() + "\n"),
            std::string::npos)
      << listing;
  EXPECT_NE(listing.find("\n  12  " + stable_name + "  missing (unplugged?)\n"), std::string::npos)
      << listing;
}

}  // namespace
}  // namespace tavrin::testing
