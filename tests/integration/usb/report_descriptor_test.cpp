#include "platform/hidapi/report_descriptor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tavrin::testing {
namespace {

// A scale data report without report numbers: usage page Scale, application collection, five
// byte-sized inputs.
const std::vector<uint8_t> kUnnumbered = {0x05, 0x8D, 0x09, 0x20, 0xA1, 0x01, 0x75,
                                          0x08, 0x95, 0x05, 0x81, 0x02, 0xC0};
// The same with Report ID 3 after a long item and a four-byte logical maximum.
const std::vector<uint8_t> kNumbered = {0x05, 0x8D, 0x09, 0x20, 0xA1, 0x01, 0xFE, 0x02, 0x10,
                                        0x85, 0x85, 0x27, 0xFF, 0xFF, 0x00, 0x00, 0x85, 0x03,
                                        0x75, 0x08, 0x95, 0x05, 0x81, 0x02, 0xC0};

TEST(ReportDescriptorTest, ReportIdItemMakesReportsNumbered) {
  EXPECT_FALSE(declares_report_ids(kUnnumbered));
  EXPECT_TRUE(declares_report_ids(kNumbered));
  // The 0x85 bytes inside the long item and the data of other items are not Report ID items.
  std::vector<uint8_t> data_only = kNumbered;
  data_only.erase(data_only.begin() + 16, data_only.begin() + 18);
  EXPECT_FALSE(declares_report_ids(data_only));
  // A descriptor cut inside an item ends the walk.
  EXPECT_FALSE(declares_report_ids({0x05}));
  EXPECT_FALSE(declares_report_ids({0xFE}));
}

TEST(ReportDescriptorTest, ReadsTheDescriptorOfAHidrawNode) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("tavrin_hidraw_" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "hidraw3" / "device");
  std::ofstream(root / "hidraw3" / "device" / "report_descriptor", std::ios::binary)
      .write(reinterpret_cast<const char*>(kNumbered.data()),
             static_cast<std::streamsize>(kNumbered.size()));
  EXPECT_EQ(report_descriptor_of("/dev/hidraw3", root.string()), kNumbered);
  EXPECT_TRUE(report_descriptor_of("/dev/hidraw4", root.string()).empty());
  EXPECT_TRUE(report_descriptor_of("1-2:1.0", root.string()).empty());
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tavrin::testing
