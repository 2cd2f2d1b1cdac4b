#include "platform/hidapi/hidapi_bus.h"

#include <gtest/gtest.h>

#include "channels/usb/scale_search.h"
#include "virtual_event_loop.h"

namespace tavrin::testing {
namespace {

// No scale is attached to the machines the tests run on: the real bus must list the devices
// there are (possibly none) and find no scale among them, without an error.
TEST(HidapiBusTest, ListsNoScaleOnThisMachine) {
  VirtualEventLoop loop;
  HidapiBus bus(loop);
  for (const HidDeviceInfo& device : bus.devices()) {
    EXPECT_FALSE(is_scale_manufacturer(device.manufacturer, "")) << device.path;
  }
}

TEST(HidapiBusTest, MissingDeviceIsNotOpenedAndNotADeniedOne) {
  VirtualEventLoop loop;
  HidapiBus bus(loop);
  const HidOpening opening = bus.open("/dev/hidraw-that-does-not-exist");
  EXPECT_EQ(opening.device, nullptr);
  EXPECT_FALSE(opening.permission_denied);
}

TEST(HidapiBusTest, DeviceStringsComeInTheCodePage) {
  EXPECT_EQ(code_page_text(L"Mettler Toledo"), "Mettler Toledo");
  EXPECT_EQ(code_page_text(L"P\u00E8se \u20AC"), "P\xE8se \x80");
  EXPECT_EQ(code_page_text(L"\u79E4 \U0001F600"), "? ?");
  EXPECT_EQ(code_page_text(nullptr), "");
}

}  // namespace
}  // namespace tavrin::testing
