/*
 * Checks that {USB_TX[...]} becomes the last scale reading, empty before any, and that its
 * argument text never appears.
 */
#include "channels/usb/usb_commands.h"

#include "line_core_fixture.h"

namespace tavrin::testing {
namespace {

TEST_F(LineCoreTest, UsbTxPutsTheLastReadingInItsPlace) {
  UsbScaleReading reading;
  register_usb_commands(core.commands, reading);
  EXPECT_EQ(process("[{USB_TX[ignored]}]"), "[]");
  reading.last = "1.250kg";
  EXPECT_EQ(process("[{USB_TX[ignored]}]"), "[1.250kg]");
}

}  // namespace
}  // namespace tavrin::testing
