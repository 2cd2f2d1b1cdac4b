/*
 * Tests the serial channel through the fake main and second ports, settings and virtual loop of
 * SerialTest. A change to a serial setting reapplies the main port with the values of the lists. A
 * port that fails is retried each second with its error traced once, and bytes are received only
 * while the port is open. The USB scale mode, the handshaking fallback, the output switch, the
 * TX_SERIAL commands, a vanished device, a settings load and the send-only second port are covered
 * as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "case_name.h"
#include "serial_fixture.h"

namespace tavrin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using SerialChannelTest = SerialTest;

TEST_F(SerialChannelTest, ApplyOpensThePortWithTheSettingsOfTheLists) {
  main_port.existing = {4};
  start();
  settings.set(&SerialSection::baud_rate, "19200");
  settings.set(&SerialSection::parity, "Even");
  settings.set(&SerialSection::data_bits, "7");
  settings.set(&SerialSection::stop_bits, "2");
  // Each setting applies as it is set. After the last one, the port, port 4 is open with
  // 19200,E,7,2.
  settings.set(&SerialSection::port, "4");
  EXPECT_TRUE(main_port.is_open());
  EXPECT_EQ(main_port.number(), 4);
  EXPECT_EQ(main_port.settings_text(), "19200,E,7,2");
  EXPECT_EQ(channel().display().port_colour, SerialDisplay::kOpenColour);
  // arrow_tag is 0 when the port is open; the next test shows 1 in the error state.
  EXPECT_EQ(channel().display().arrow_tag, "0");
}

TEST_F(SerialChannelTest, APortThatCannotOpenIsRetriedEverySecondUntilItOpens) {
  main_port.existing = {};
  start();
  settings.set(&SerialSection::port, "2");
  EXPECT_FALSE(main_port.is_open());
  EXPECT_EQ(channel().display().port_colour, SerialDisplay::kErrorColour);
  EXPECT_EQ(channel().display().arrow_tag, "1");

  // The port stays closed while the device is absent; once it exists, the next one-second retry
  // opens it. After that, five more seconds bring no further opens, so the retry has stopped.
  loop.advance(3.2);
  main_port.existing = {2};
  EXPECT_FALSE(main_port.is_open());
  loop.advance(1);
  EXPECT_TRUE(main_port.is_open());
  EXPECT_EQ(channel().display().port_colour, SerialDisplay::kOpenColour);
  EXPECT_FALSE(channel().display().arrow_visible);
  const int opens = main_port.opens();
  loop.advance(5);
  EXPECT_EQ(main_port.opens(), opens);
}

// The device is there but the user may not open it: the status says what
// to do, once, and the retry opens the port when the user may.
TEST_F(SerialChannelTest, APortWithoutPermissionSaysSoOnceAndOpensWhenAllowed) {
  main_port.existing = {3};
  main_port.forbidden = {3};
  start();
  // Clearing the trace here leaves the next traced() check with only lines written after this
  // point.
  take_trace();
  settings.set(&SerialSection::port, "3");
  EXPECT_TRUE(channel().display().in_error());
  EXPECT_EQ(channel().display().problem, SerialDisplay::kNoPermission);
  EXPECT_THAT(traced("COM:"),
              ElementsAre("no permission: add the user to the dialout group (port 3 refused)"));
  loop.advance(3);
  EXPECT_THAT(traced("COM:"), IsEmpty()) << "the retries are not traced again";

  main_port.forbidden = {};
  loop.advance(1);
  EXPECT_TRUE(main_port.is_open());
  EXPECT_EQ(channel().display().problem, "");
}

TEST_F(SerialChannelTest, AnInvalidSettingsTextGivesTheErrorState) {
  start();
  // A baud rate that is not a number makes the settings text invalid, so the port stays closed.
  settings.set(&SerialSection::baud_rate, "fast");
  EXPECT_FALSE(main_port.is_open());
  EXPECT_TRUE(channel().display().in_error());
}

TEST_F(SerialChannelTest, ReceptionStopsInTheErrorState) {
  open_port();
  // With the device gone, reapplying port 1 fails, and bytes that arrive afterwards are not
  // received.
  main_port.existing = {};
  settings.set(&SerialSection::port, "1");
  main_port.arrive("lost?");
  loop.advance(0.5);
  EXPECT_THAT(received(), IsEmpty());
}

class SerialUsbScaleText : public SerialTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SerialUsbScaleText, EntersTheScaleModeAndLeavesThePortAlone) {
  open_port();
  const int opens = main_port.opens();
  // Any case of USBSCALE, with or without a suffix, turns on scale mode; the port already open is
  // neither closed nor reopened.
  settings.set(&SerialSection::port, GetParam());
  EXPECT_TRUE(channel().display().usb_scale_mode);
  EXPECT_FALSE(channel().display().port_enabled);
  EXPECT_TRUE(settings.get(&SerialSection::usb_scale));
  EXPECT_TRUE(main_port.is_open());
  EXPECT_EQ(main_port.opens(), opens);
}

INSTANTIATE_TEST_SUITE_P(AnyCase, SerialUsbScaleText,
                         ::testing::Values("USBSCALE", "usbscale", "UsbScale2"), NamedByText());

TEST_F(SerialChannelTest, UnCheckingTheScaleSwitchReturnsToPortOne) {
  start();
  settings.set(&SerialSection::usb_scale, true);
  EXPECT_EQ(settings.get(&SerialSection::port), "USBSCALE");
  EXPECT_EQ(channel().display().scale_status, "... Search Scale ...");
  // Unchecking sets the port back to 1 and the port is open again.
  settings.set(&SerialSection::usb_scale, false);
  EXPECT_EQ(settings.get(&SerialSection::port), "1");
  EXPECT_FALSE(channel().display().usb_scale_mode);
  EXPECT_TRUE(main_port.is_open());
}

TEST_F(SerialChannelTest, ListsTheExistingPortsAndReopensTheMainPort) {
  open_port();
  // Built-in ports 1, 3 and 99 are listed in number order, and the main port is open after
  // listing.
  for (const int number : {1, 3, 99}) devices.add_builtin(number);
  std::vector<int> numbers;
  for (const PortEntry& entry : channel().list_ports()) numbers.push_back(entry.number);
  EXPECT_THAT(numbers, ElementsAre(1, 3, 99));
  EXPECT_TRUE(main_port.is_open());
}

TEST_F(SerialChannelTest, UnknownHandshakingBecomesNone) {
  start();
  // A known handshaking value reaches the port, while an unknown one is stored back as None and
  // applied as None.
  settings.set(&SerialSection::handshaking, "RtsXonXoff");
  EXPECT_EQ(main_port.handshaking, Handshaking::RtsXonXoff);
  settings.set(&SerialSection::handshaking, "Both");
  EXPECT_EQ(settings.get(&SerialSection::handshaking), "None");
  EXPECT_EQ(main_port.handshaking, Handshaking::None);
}

TEST_F(SerialChannelTest, SerialOutputSendsProcessedLinesButNeverEchoesSerialOnes) {
  open_port();
  settings.set(&OutputSection::serial, true);
  // The processed line goes out as AB and a carriage return, and XY received on the serial port is
  // not written back.
  process("AB{ASCII:13}");
  main_port.arrive("XY");
  loop.advance(0.5);
  EXPECT_EQ(main_port.written, "AB\r");
}

TEST_F(SerialChannelTest, TxSerialSendsItsWholeArgumentUnchanged) {
  open_port();
  // The argument's commas are not split, and TX_SERIAL expands to nothing in the line.
  EXPECT_EQ(process("x{TX_SERIAL[A,B]}y"), "xy");
  EXPECT_EQ(main_port.written, "A,B");
}

TEST_F(SerialChannelTest, SendOnAClosedPortIsTracedAndTheLineGoesOn) {
  main_port.existing = {};
  start();
  settings.set(&SerialSection::port, "1");
  take_trace();
  // The failed send is traced, and the rest of the line is still produced.
  EXPECT_EQ(process("{TX_SERIAL[A]}z"), "z");
  EXPECT_EQ(main_port.written, "");
  EXPECT_THAT(traced("COM:"), ElementsAre("serial send failed: port 1 refused"));
}

// The device goes away under an open port: the channel closes it, shows the
// error and opens it again once the device is back.
TEST_F(SerialChannelTest, AVanishedDeviceGivesTheErrorStateAndIsReopenedWhenItReturns) {
  open_port(".2", "13");
  main_port.vanish("Device disappeared from the system");
  EXPECT_THAT(traced("COM:"),
              ElementsAre("serial port failed: Device disappeared from the system"));
  EXPECT_TRUE(channel().display().in_error());
  loop.advance(3);
  EXPECT_THAT(traced("COM:"), IsEmpty()) << "a retry that fails again is not traced again";
  // The device returning is enough: the next one-second retry opens the port, and both reception
  // and sending work again.
  main_port.existing = {1};
  loop.advance(1);
  ASSERT_TRUE(main_port.is_open());
  main_port.arrive("back\r");
  EXPECT_THAT(received(), ElementsAre("back\r"));
  process("{TX_SERIAL[hi]}");
  EXPECT_EQ(main_port.written, "hi");
}

TEST_F(SerialChannelTest, ALoadOpensOnlyTheConfiguredPortOnceWithItsFinalSettings) {
  main_port.existing = {1, 7};
  start();
  // While loading, stored values open nothing; finish_loading opens port 7 once with all of them,
  // DTR included.
  settings.set_loading(true);
  for (const auto& [name, value] :
       std::vector<std::pair<const char*, const char*>>{{"INP_COM_CFG_LST(0)", "19200"},
                                                        {"INP_COM_CFG_LST(1)", "Even"},
                                                        {"INP_COM_CFG_LST(2)", "7"},
                                                        {"INP_COM_CFG_LST(3)", "2"},
                                                        {"INP_COM_CFG_TIMEOUT", ".5"},
                                                        {"INP_COM_CFG_ETX", "13"},
                                                        {"SW_DTR", "1"},
                                                        {"INP_COMMPORT", "7"}}) {
    settings.store(name, value);
  }
  EXPECT_EQ(main_port.opens(), 0);
  settings.finish_loading();
  EXPECT_EQ(main_port.opens(), 1);
  EXPECT_EQ(main_port.number(), 7);
  EXPECT_EQ(main_port.settings_text(), "19200,E,7,2");
  EXPECT_THAT(main_port.dtr_changes, ElementsAre(true));
}

TEST_F(SerialChannelTest, BytesArrivingOnTheSecondPortAreReadAndDroppedWithOneTrace) {
  open_port();
  second_port.existing = {5};
  process("{TX_SERIALX[abc,5,9600,N,8,1]}");
  take_trace();
  // The bytes are read and discarded, so none stay waiting on the second port and none reach
  // received(). Both arrivals together give one trace.
  second_port.arrive(std::string(4096, 'x'));
  second_port.arrive("more");
  EXPECT_EQ(second_port.receive_count(), 0);
  EXPECT_THAT(traced("COM:"), ElementsAre("bytes received on the second port are dropped"));
  EXPECT_THAT(received(), IsEmpty());
}

TEST_F(SerialChannelTest, SecondPortSendWaitsUntilTheBytesHaveGone) {
  open_port();
  second_port.existing = {5};
  second_port.pending_transmit = 3;
  // Three bytes are pending and this timer drains one every 10 ms, so the send returns only after
  // the transmit queue is empty.
  auto drain = loop.create_timer([&] { second_port.drain(1); });
  drain->start(10);
  process("{TX_SERIALX[abc,5,4800,E,7,2]}");
  EXPECT_EQ(second_port.written, "abc");
  EXPECT_EQ(second_port.number(), 5);
  EXPECT_EQ(second_port.settings_text(), "4800,E,7,2");
  EXPECT_EQ(second_port.transmit_count(), 0);
  EXPECT_TRUE(second_port.is_open());
  EXPECT_TRUE(main_port.is_open());
}

TEST_F(SerialChannelTest, SecondPortSendGivesUpOnAPortThatNeverDrains) {
  open_port();
  second_port.existing = {5};
  second_port.pending_transmit = 3;
  const int64_t before = loop.now_ms();
  // Nothing drains the pending bytes; the send gives up within 3 s of loop time and the line goes
  // on.
  EXPECT_EQ(process("{TX_SERIALX[abc,5,9600,N,8,1]}ok"), "ok");
  EXPECT_LT(loop.now_ms() - before, 3000);
}

TEST_F(SerialChannelTest, SerialPortNumberCommandOpensThatPort) {
  main_port.existing = {1, 7};
  open_port();
  process("{SERIALPORTNUMBER[7]}");
  EXPECT_EQ(settings.get(&SerialSection::port), "7");
  EXPECT_EQ(main_port.number(), 7);
  EXPECT_TRUE(main_port.is_open());
}

TEST_F(SerialChannelTest, ExitClosesBothPorts) {
  open_port();
  second_port.existing = {2};
  process("{TX_SERIALX[a,2,9600,N,8,1]}");
  // close shuts the main port and also the second port that TX_SERIALX opened.
  channel().close();
  EXPECT_FALSE(main_port.is_open());
  EXPECT_FALSE(second_port.is_open());
}

}  // namespace
}  // namespace tavrin::testing
