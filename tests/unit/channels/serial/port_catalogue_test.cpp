/*
 * Tests PortCatalogue over FakeSerialDevices. entries() merges built-in ports, numbered links and
 * plugged devices into one list. choose() gives an unnumbered device a port number by making a
 * link, or reuses a link that already leads to it. The number for a new device is the lowest free
 * one from 10 to 99, and links count as taken even when their device is gone. The text helpers for
 * one entry and for a whole listing are checked too, along with the serial channel's use of the
 * catalogue to pick and open a port.
 */
#include "channels/serial/port_catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "channels/serial/port_listing.h"
#include "fake_serial_devices.h"
#include "serial_fixture.h"

namespace tavrin::testing {
namespace {

using ::testing::ElementsAre;

// Each device gives a kernel name, a stable name, then three words for its description. An empty
// serial word is left out of the description, as the scale shows.
const SerialDevice kScanner{"/dev/ttyACM0", "/dev/serial/by-id/usb-Honeywell_Scanner_1234-if00",
                            "USB Scanner", "Honeywell", "1234"};
const SerialDevice kScale{"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_Scale_55-if00-port0", "Scale",
                          "FTDI", ""};
// A device the system gives no stable name.
const SerialDevice kNameless{"/dev/ttyUSB1", "", "", "", ""};

class PortCatalogueTest : public ::testing::Test {
 protected:
  FakeSerialDevices devices;
  // The catalogue reads the fake devices on each call, so changes to devices show in the next
  // entries() or choose().
  PortCatalogue catalogue{devices};
};

TEST_F(PortCatalogueTest, ListsBuiltInPortsLinkedDevicesMissingLinksAndNewDevices) {
  devices.add_builtin(1);
  devices.plug(kScanner);
  devices.plug(kScale);
  devices.links[10] = kScanner.stable_name;
  devices.links[11] = "/dev/serial/by-id/usb-Gone_Reader-if00";  // unplugged

  // Built-in ports come first, then the links 10 and 11; the one whose target is unplugged is
  // marked missing. The unlinked scale is last, with number 0.
  EXPECT_THAT(catalogue.entries(),
              ElementsAre(PortEntry{1, "/dev/ttyS0", "", false},
                          PortEntry{10, kScanner.stable_name,
                                    "USB Scanner (Honeywell, serial 1234)", false},
                          PortEntry{11, "/dev/serial/by-id/usb-Gone_Reader-if00", "", true},
                          PortEntry{0, kScale.stable_name, "Scale (FTDI)", false}));
}

// A device linked by hand to its kernel name is that port, not a new device.
TEST_F(PortCatalogueTest, ADeviceLinkedByItsKernelNameIsShownUnderItsPort) {
  devices.plug(kScanner);
  devices.links[3] = kScanner.kernel_name;
  EXPECT_THAT(catalogue.entries(),
              ElementsAre(PortEntry{3, kScanner.kernel_name, "USB Scanner (Honeywell, serial 1234)",
                                    false}));
}

// One row of the numbering table: the links before choosing, the device plugged, and the expected
// number and link target.
struct NumberingCase {
  const char* name;
  std::map<int, std::string> links;  // before the device is chosen
  SerialDevice device;
  int number;          // the number it gets
  std::string target;  // what the new link points to
};

class PortNumbering : public PortCatalogueTest,
                      public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(PortNumbering, ANewDeviceGetsTheLowestFreeNumberFromTenLinkedToItsStableName) {
  const NumberingCase& c = GetParam();
  devices.links = c.links;
  devices.plug(c.device);
  // Before choosing, the new device is the last entry and has number 0.
  ASSERT_EQ(catalogue.entries().back().number, 0);
  EXPECT_EQ(catalogue.choose(catalogue.entries().back()), c.number);
  // The link points to the stable name, or to the kernel name for a device that has none.
  EXPECT_EQ(devices.links[c.number], c.target);
  const std::vector<PortEntry> after = catalogue.entries();
  const auto listed = std::find_if(after.begin(), after.end(), [&](const PortEntry& entry) {
    return entry.description == describe_device(c.device);
  });
  ASSERT_NE(listed, after.end());
  EXPECT_EQ(listed->number, c.number) << "the device is listed under its port";
}

// In GapAfterTakenNumbers, 10, 11 and 13 are taken, so 12 is the lowest free number.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortNumbering,
    ::testing::Values(NumberingCase{"FirstDevice", {}, kScanner, 10, kScanner.stable_name},
                      NumberingCase{"LowPortsLinked",
                                    {{1, "/dev/pts/3"}, {9, "/dev/pts/4"}},
                                    kScanner,
                                    10,
                                    kScanner.stable_name},
                      // A link whose device is unplugged still holds its number.
                      NumberingCase{
                          "GapAfterTakenNumbers",
                          {{10, "/dev/serial/by-id/usb-Gone-if00"}, {11, "/dev/pts/2"}, {13, "/x"}},
                          kScanner,
                          12,
                          kScanner.stable_name},
                      NumberingCase{"NoStableName", {}, kNameless, 10, kNameless.kernel_name}),
    [](const auto& info) { return std::string(info.param.name); });

// The list was shown before a link to the device was made (by hand, or by
// another window): choosing the device uses that link, it makes no second one.
TEST_F(PortCatalogueTest, ChoosingADeviceThatALinkAlreadyLeadsToReusesThatLink) {
  devices.plug(kScanner);
  const PortEntry shown = catalogue.entries().front();
  devices.links[14] = kScanner.kernel_name;
  // A link at 14 to the kernel name, made after the list was shown, is found and returned, so no
  // second link is added.
  EXPECT_EQ(catalogue.choose(shown), 14);
  EXPECT_EQ(devices.links.size(), 1u);

  devices.links = {{12, kScanner.stable_name}};
  devices.unplug(kScanner);  // a link to the stable name counts even while it leads nowhere
  EXPECT_EQ(catalogue.choose(shown), 12);
  EXPECT_EQ(devices.links.size(), 1u);
}

TEST_F(PortCatalogueTest, AChoiceThatCannotBeLinkedSaysWhy) {
  devices.plug(kScanner);
  const PortEntry entry = catalogue.entries().front();
  devices.refuse_links = true;
  // A refused link gives no number, and error_text carries the reason.
  EXPECT_EQ(catalogue.choose(entry), std::nullopt);
  EXPECT_EQ(catalogue.error_text(), "ports: read-only file system");

  devices.refuse_links = false;
  // With every number from 10 to 99 taken, choose fails and its error text names the range.
  for (int number = 10; number <= 99; ++number) devices.links[number] = "/dev/pts/1";
  EXPECT_EQ(catalogue.choose(entry), std::nullopt);
  EXPECT_EQ(catalogue.error_text(), "no free port number from 10 to 99");
}

TEST(PortEntryText, ShowsTheNumberWithTheDescriptionOrWhatIsMissing) {
  // A port with no description shows only its number and a missing link shows its path. An entry
  // with number 0 shows "new".
  EXPECT_EQ(port_entry_text({3, "/dev/ttyS2", "", false}), "3");
  EXPECT_EQ(port_entry_text({10, "/dev/x", "USB Scanner (Honeywell)", false}),
            "10  USB Scanner (Honeywell)");
  EXPECT_EQ(port_entry_text({11, "/dev/serial/by-id/a", "", true}),
            "11  missing: /dev/serial/by-id/a");
  EXPECT_EQ(port_entry_text({0, "/dev/ttyUSB1", "/dev/ttyUSB1", false}), "new  /dev/ttyUSB1");
  EXPECT_EQ(describe_device(kNameless), "/dev/ttyUSB1") << "a device without words is its name";
}

TEST(PortListing, NumbersThePortsAndGivesEachNewDeviceItsLinkCommand) {
  const std::vector<PortEntry> entries{
      {1, "/dev/ttyS0", "", false},
      {10, "/dev/serial/by-id/usb-A", "USB Scanner (Honeywell)", false},
      {11, "/dev/serial/by-id/usb-B", "", true},
      {0, "/dev/serial/by-id/usb-It's-if00", "Scale (FTDI)", false},
      {0, "/dev/ttyUSB1", "/dev/ttyUSB1", false},
  };
  // The numbers given, 12 and 13, are used in order for the devices without a number. Paths are
  // quoted for the shell, an apostrophe written as closing quote, escaped quote, opening quote.
  EXPECT_EQ(port_listing_text(entries, {12, 13}, "/home/me/ports"),
            "Serial ports (number, device):\n"
            "  1   /dev/ttyS0\n"
            "  10  /dev/serial/by-id/usb-A  USB Scanner (Honeywell)\n"
            "  11  /dev/serial/by-id/usb-B  missing (unplugged?)\n"
            "USB serial devices without a port number (the command links each one):\n"
            "  Scale (FTDI)  /dev/serial/by-id/usb-It's-if00\n"
            "    ln -s '/dev/serial/by-id/usb-It'\\''s-if00' '/home/me/ports/COM12'\n"
            "  /dev/ttyUSB1  /dev/ttyUSB1\n"
            "    ln -s '/dev/ttyUSB1' '/home/me/ports/COM13'\n");
  // An empty list prints (none) and no section for new devices.
  EXPECT_EQ(port_listing_text({}, {10}, "/p"), "Serial ports (number, device):\n  (none)\n");
}

// The window's list on the serial channel: picking a new device links it and
// makes it the serial port, which opens.
using SerialPortChoice = SerialTest;

TEST_F(SerialPortChoice, PickingANewDeviceLinksItAndOpensItsPort) {
  devices.plug(kScanner);
  // The fake main port is told that 10 exists, so the number the link gets can be opened.
  main_port.existing = {10};
  start();
  const std::vector<PortEntry> entries = channel().list_ports();
  ASSERT_EQ(entries.size(), 1u);
  // Choosing makes the link at 10, writes 10 into the port setting and opens that port.
  EXPECT_TRUE(channel().choose_port(entries.front()));
  EXPECT_EQ(settings.get(&SerialSection::port), "10");
  EXPECT_EQ(devices.links[10], kScanner.stable_name);
  EXPECT_TRUE(main_port.is_open());
  EXPECT_EQ(main_port.number(), 10);
}

TEST_F(SerialPortChoice, ADeviceThatCannotBeLinkedLeavesThePortAsItWasAndIsTraced) {
  devices.plug(kScanner);
  devices.refuse_links = true;
  open_port();
  EXPECT_FALSE(channel().choose_port(channel().list_ports().front()));
  // The port setting keeps the 1 that open_port gave it, and the failure is traced with the
  // catalogue's reason.
  EXPECT_EQ(settings.get(&SerialSection::port), "1");
  EXPECT_THAT(traced("COM:"), ElementsAre("no port number for " + kScanner.stable_name +
                                          ": ports: read-only file system"));
}

}  // namespace
}  // namespace tavrin::testing
