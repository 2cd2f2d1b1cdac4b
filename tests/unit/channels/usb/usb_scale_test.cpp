/*
 * Tests for the USB scale channel, run against a fixture that simulates the USB bus, the settings,
 * an event loop and the scale's display. Each test plugs simulated devices and enters scale mode.
 * It then scripts a report with answer() and moves time forward with tick() or loop.advance().
 * Finally it checks the display fields, the lines in delivered, the typed output, the trace and
 * the bus's counts of opened and open devices. Several tests fail or unplug the device mid-read to
 * check that the channel closes it, shows why and finds it again on a later poll.
 */
#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "usb_scale_fixture.h"

namespace tavrin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Setting the serial port to "usbscale" switches scale mode on, and any other value, here "1",
// switches it off and closes the device that the first poll opened.
TEST_F(UsbScaleTest, PortFieldEntersAndLeavesScaleMode) {
  bus.plug(kScale);
  settings.set(&SerialSection::port, "usbscale");
  EXPECT_TRUE(scale.active());
  // The search status shows as soon as the mode is entered, before any poll has run.
  EXPECT_EQ(scale.display().status, "... Search Scale ...");
  tick();
  EXPECT_EQ(bus.open_devices(), 1);

  settings.set(&SerialSection::port, "1");
  EXPECT_FALSE(scale.active());
  EXPECT_EQ(bus.open_devices(), 0);
  // No timer runs outside scale mode.
  const int64_t ticks = loop.timer_ticks();
  // Ten seconds of loop time pass here with the timer count unchanged.
  loop.advance(10);
  EXPECT_EQ(loop.timer_ticks(), ticks);
}

// With only a non-scale device on the bus, the poll shows the not-found time in the error colour,
// lists the other device's maker and opens nothing. A scale plugged in later is found by the next
// tick.
TEST_F(UsbScaleTest, NoScaleIsSearchedAgainEverySecondAndListsTheOtherMakers) {
  bus.plug(kMouse);
  enter();
  tick();
  const UsbScaleDisplay& display = scale.display();
  EXPECT_EQ(display.status, "Not Found 08:00:01");
  EXPECT_EQ(display.status_colour, UsbScaleDisplay::kErrorColour);
  // The arrow tag is "1" in this error state and "0" once a stable weight is shown.
  EXPECT_EQ(display.arrow_tag, "1");
  EXPECT_EQ(display.manufacturer, "-----");
  EXPECT_THAT(display.manufacturers, ElementsAre("Logitech"));
  // opened() counts every open over the test, while open_devices() counts those open now; after a
  // reopen the two differ.
  EXPECT_EQ(bus.opened(), 0);

  bus.plug(kScale);
  tick();
  EXPECT_EQ(bus.open_devices(), 1);
  EXPECT_EQ(scale.display().manufacturer, "DYMO");
}

TEST_F(UsbScaleTest, SpecificManufacturerMakesADeviceAScale) {
  bus.plug(kMouse);
  // The padded, lower-case " logi " still picks the device listed as "Logitech", so the mouse is
  // opened as the scale and no other makers are left to list.
  scale.set_specific_manufacturer("  logi ");
  enter();
  tick();
  EXPECT_EQ(bus.open_devices(), 1);
  EXPECT_THAT(scale.display().manufacturers, IsEmpty());
}

TEST_F(UsbScaleTest, ScaleWithoutPermissionSaysSo) {
  bus.plug(kScale);
  // deny makes opening the scale's path fail for lack of permission; the status then names the
  // device's maker and model.
  bus.deny(kScale.path);
  enter();
  tick();
  EXPECT_EQ(scale.display().status,
            "DYMO M10 10 Kg Digital Postal Scale no permission: see Troubleshooting in the manual");
  EXPECT_EQ(scale.display().status_colour, UsbScaleDisplay::kErrorColour);
  EXPECT_EQ(scale.display().arrow_tag, "1");
}

// In the default stable mode, a repeated stable report with an unchanged weight is delivered once,
// and a report in motion is not delivered. A new stable weight is delivered again.
TEST_F(UsbScaleTest, StableModeDeliversEachStableWeightOnce) {
  settings.set(&ScaleSection::output, "{lbs}{TAB}{oz}{ENTER}");
  bus.plug(kScale);
  enter();
  answer("040BFF2C01");
  tick();
  // This repeats the first report, so it adds nothing to delivered.
  answer("040BFF2C01");
  tick();
  answer("030BFF2D01");  // in motion: shown, not delivered
  tick();
  answer("040BFF2D01");
  tick();
  // delivered holds what the scale channel passed on, and typed() holds what reached the keyboard
  // output; here both hold the same two lines.
  EXPECT_THAT(delivered, ElementsAre("1{TAB}14.{ENTER}", "1{TAB}14.1{ENTER}"));
  EXPECT_THAT(typed(), ElementsAre("1{TAB}14.{ENTER}", "1{TAB}14.1{ENTER}"));
  EXPECT_EQ(scale.display().status, "Scale weight stable: 1{TAB}14.1{ENTER}");
  // The tooltip keeps only the label, without the weight.
  EXPECT_EQ(scale.display().status_tooltip, "Scale weight stable: ");
  EXPECT_EQ(scale.display().status_colour, UsbScaleDisplay::kFoundColour);
  EXPECT_EQ(scale.display().arrow_tag, "0");
}

// In continuous mode every report is delivered, in motion or not and repeated or not: "1." and
// "2." come from reports in motion, and the stable report of the same weight gives "2." again.
TEST_F(UsbScaleTest, ContinuousModeDeliversWeightsInMotion) {
  settings.set(&ScaleSection::mode, "Continuous");
  bus.plug(kScale);
  enter();
  answer("030B000100");
  tick();
  answer("030B000200");
  tick();
  answer("040B000200");
  tick();
  EXPECT_THAT(delivered, ElementsAre("1.", "2.", "2."));
}

TEST_F(UsbScaleTest, OnDemandModeKeepsTheWeightForUsbTx) {
  // In on-demand mode a stable weight is kept instead of delivered, and {USB_TX[REQWEIGHT]} in
  // processed text is replaced by it, formatted by the output pattern.
  settings.set(&ScaleSection::mode, "On demand {USB_TX[REQWEIGHT]}");
  settings.set(&ScaleSection::output, "{lbs}");
  bus.plug(kScale);
  enter();
  answer("040CFEFA00");
  tick();
  EXPECT_THAT(delivered, IsEmpty());
  EXPECT_EQ(process("w={USB_TX[REQWEIGHT]}"), "w=2.5");
}

TEST_F(UsbScaleTest, FaultStatusesShowTheReportAndDeliverNothing) {
  bus.plug(kScale);
  enter();
  answer("060B00FFFF");
  tick();
  // A fault status shows the raw report in hex between brackets, in the found colour, and delivers
  // nothing.
  EXPECT_EQ(scale.display().status, "Scale over weight limit [060B00FFFF]");
  EXPECT_EQ(scale.display().status_colour, UsbScaleDisplay::kFoundColour);
  EXPECT_THAT(delivered, IsEmpty());
}

TEST_F(UsbScaleTest, ReportsOfAnotherLengthAreIgnored) {
  bus.plug(kScale);
  enter();
  answer("040B000100");
  tick();
  // These reports are six, four and zero bytes long against the five of a good one, and leave the
  // display, the deliveries and the open device as they were.
  for (const char* bad : {"040B00010000", "040B0001", ""}) {
    answer(bad);
    tick();
  }
  EXPECT_EQ(scale.display().status, "Scale weight stable: 1.");
  EXPECT_THAT(delivered, ElementsAre("1."));
  EXPECT_EQ(bus.open_devices(), 1);
}

TEST_F(UsbScaleTest, ScaleWithoutReportNumbersIsRead) {
  settings.set(&ScaleSection::output, "{g}");
  // With the number format "#" the 33 g weight is written as "33", with no decimal point.
  settings.set(&ScaleSection::number_format, "#");
  bus.plug(kScale);
  enter();
  // A device without numbered reports, known from its descriptor, then unknown: five bytes.
  bus.number_reports(kScale.path, false);
  bus.answer(kScale.path, {0x04, 0x02, 0x00, 0x21, 0x00});  // 33 g, stable
  tick();
  bus.number_reports(kScale.path, std::nullopt);
  bus.answer(kScale.path, {0x04, 0x02, 0x00, 0x22, 0x00});
  tick();
  EXPECT_THAT(delivered, ElementsAre("33", "34"));
}

TEST_F(UsbScaleTest, SilentScaleIsClosedAndSearchedAgain) {
  bus.plug(kScale);
  enter();
  answer("040B000100");
  tick();
  // This second tick starts a read with nothing scripted, which times out after one second, closes
  // the device and shows the timeout.
  tick();  // nothing scripted: the read times out a second later
  loop.advance(1.0);
  EXPECT_EQ(scale.display().status, "Read Error: no report within 1000 ms");
  EXPECT_EQ(bus.open_devices(), 0);
  answer("040B000200");
  tick();
  // The next tick opens the scale again, so two opens in all, and its new weight is delivered.
  EXPECT_EQ(bus.opened(), 2);
  EXPECT_THAT(delivered, ElementsAre("1.", "2."));
}

// A failed read is no report: its reason shows and is traced once while it repeats, nothing is
// delivered, and the scale's report shows again when reads work again, its weight not sent twice.
TEST_F(UsbScaleTest, FailedReadShowsItsReasonAndNoWeight) {
  bus.plug(kScale);
  enter();
  answer("040B000100");
  tick();
  // Taking the trace here empties it, so the later check sees only the lines from the failures.
  take_trace();
  bus.fail(kScale.path, "Input/output error");
  tick();
  const UsbScaleDisplay& display = scale.display();
  EXPECT_EQ(display.status, "Read Error: Input/output error");
  // For a read error the tooltip is the whole status, unlike the stable state, where it keeps only
  // the label.
  EXPECT_EQ(display.status_tooltip, display.status);
  EXPECT_EQ(display.status_colour, UsbScaleDisplay::kErrorColour);
  // A failed read closes the device.
  EXPECT_EQ(bus.open_devices(), 0);
  // The same reason again adds no trace line, while the new reason after it adds one.
  bus.fail(kScale.path, "Input/output error");
  tick();
  bus.fail(kScale.path, "No such device");
  tick();
  EXPECT_EQ(display.status, "Read Error: No such device");
  EXPECT_THAT(take_trace(),
              ElementsAre("USB:read failed: Input/output error", "USB:read failed: No such device"))
      << "a failure is traced once while it repeats";

  answer("040B000100");
  tick();
  EXPECT_EQ(display.status, "Scale weight stable: 1.");
  EXPECT_EQ(display.status_colour, UsbScaleDisplay::kFoundColour);
  EXPECT_THAT(delivered, ElementsAre("1."));
}

TEST_F(UsbScaleTest, SlowAnswerIsWaitedForWithoutASecondRead) {
  bus.plug(kScale);
  enter();
  // The scripted answer comes 900 ms after its read. Until then nothing is delivered, and the poll
  // timer starts no second read, so the device is opened only once.
  answer("040B000100", 900);
  tick();
  loop.advance(0.3);
  EXPECT_THAT(delivered, IsEmpty());
  loop.advance(0.15);
  EXPECT_THAT(delivered, ElementsAre("1."));
  EXPECT_EQ(bus.opened(), 1);
}

TEST_F(UsbScaleTest, UnpluggedMidReadAndPluggedAgain) {
  bus.plug(kScale);
  enter();
  answer("040B000100", 800);
  tick();
  // Unplugging while a read is pending closes the device and brings back the not-found status.
  bus.unplug(kScale.path);
  loop.advance(0.6);
  EXPECT_EQ(bus.open_devices(), 0);
  EXPECT_EQ(scale.display().status, "Not Found 08:00:02");

  bus.plug(kScale);
  // Once the scale is plugged back in, the next tick opens and reads it again.
  answer("040B000300");
  tick();
  EXPECT_EQ(bus.open_devices(), 1);
  EXPECT_EQ(scale.display().status, "Scale weight stable: 3.");
}

TEST_F(UsbScaleTest, LeavingDuringAReadDropsItsAnswer) {
  bus.plug(kScale);
  enter();
  answer("040B000100", 800);
  tick();
  // Leaving scale mode while a read is pending drops the answer that arrives 800 ms later.
  settings.set(&SerialSection::port, "1");
  loop.advance(2);
  EXPECT_THAT(delivered, IsEmpty());
}

TEST_F(UsbScaleTest, ContinuousButtonStopsAndRestartsThePolls) {
  bus.plug(kScale);
  enter();
  // Entering scale mode starts continuous polling, captioned "Cancel Continuous".
  EXPECT_EQ(scale.display().continuous_caption, "Cancel Continuous");
  scale.toggle_continuous();
  EXPECT_EQ(scale.display().continuous_caption, "Continuous");
  // Once polling is cancelled, five seconds pass without a single open.
  loop.advance(5);
  EXPECT_EQ(bus.opened(), 0);

  answer("040B000100");
  // Switching continuous polling back on polls at once, so the scale is opened before any loop
  // time passes.
  scale.toggle_continuous();  // polls at once
  EXPECT_EQ(bus.opened(), 1);
  loop.advance(0.1);
  EXPECT_THAT(delivered, ElementsAre("1."));
}

// The views redraw only when told: after every step, the display as of the last
// announcement is the display as it is.
TEST_F(UsbScaleTest, EveryDisplayChangeIsAnnounced) {
  // shown flattens every display field into one string, so a change in any field changes the text.
  auto shown = [](const UsbScaleDisplay& d) {
    std::string text = d.status + "|" + d.status_tooltip + "|" + std::to_string(d.status_colour) +
                       "|" + std::to_string(d.port_colour) + "|" + d.arrow_tag + "|" +
                       (d.arrow_visible ? "1" : "0") + "|" + d.manufacturer + "|" + d.model + "|" +
                       d.continuous_caption;
    for (const std::string& maker : d.manufacturers) text += "|" + maker;
    return text;
  };
  std::string announced = shown(scale.display());
  int announcements = 0;
  // Each announcement takes a snapshot of the display and counts itself.
  ChangeSignal::Connection connection = scale.display_changed.connect([&] {
    announced = shown(scale.display());
    ++announcements;
  });
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"mouse only: not found",
       [&] {
         bus.plug(kMouse);
         enter();
         tick();
       }},
      {"scale plugged: found",
       [&] {
         bus.plug(kScale);
         // The answer comes 2000 ms later, so this step's change comes from the scale being found.
         answer("0402000000", 2000);
         tick();
       }},
      {"stable weight",
       [&] {
         // decode is fed report bytes directly, without a read on the bus.
         scale.decode({0x04, 0x0B, 0, 5});
       }},
      {"scale fault",
       [&] {
         scale.decode({0x01, 0x02, 0, 0});
       }},
      {"continuous cancelled", [&] { scale.toggle_continuous(); }},
      {"continuous again", [&] { scale.toggle_continuous(); }},
      {"scale mode left", [&] { scale.leave(); }},
  };
  // Each step must announce at least once, and the display as last announced must match the
  // display now.
  for (const auto& [name, step] : steps) {
    const int before = announcements;
    step();
    EXPECT_GT(announcements, before) << name;
    EXPECT_EQ(announced, shown(scale.display())) << name;
  }
}

TEST_F(UsbScaleTest, ReadButtonPollsOnce) {
  bus.plug(kScale);
  answer("040B000400");
  // poll() reads once without scale mode being entered.
  scale.poll();
  loop.advance(0.1);
  EXPECT_THAT(delivered, ElementsAre("4."));
}

TEST_F(UsbScaleTest, LineGoesThroughTheProcessorAsUsb) {
  bus.plug(kScale);
  enter();
  answer("040B000100");
  tick();
  // A delivered weight goes through the line processor with USB as its source, traced as "RX
  // USB:".
  EXPECT_THAT(take_trace(), ::testing::Contains("RX USB:1."));
}

}  // namespace
}  // namespace tavrin::testing
