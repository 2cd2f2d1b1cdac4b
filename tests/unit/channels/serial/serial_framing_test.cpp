/*
 * Drives the serial receiver through the fixture's fake port and virtual clock and checks how
 * arriving bytes are cut into texts. A text can end by a timeout counted from a burst's first
 * byte, by an end-of-text code, or, in repeat mode, by being dropped when it equals the last one.
 * Each test opens port 1 with open_port, feeds bytes with arrive and moves time with loop.advance.
 * It then reads the delivered texts back from the trace with received(), which empties that trace.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "serial_fixture.h"

namespace tavrin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using SerialFramingTest = SerialTest;

TEST_F(SerialFramingTest, TimeoutDeliversABurstOnceTheTimeoutHasPassed) {
  open_port(".2");
  loop.advance(1);
  for (const char* part : {"1", "2", "3", "4", "5\r"}) {
    main_port.arrive(part);
    loop.advance(0.0375);  // the five parts arrive over 150 ms
  }
  // This brings the clock to 195 ms after the first part, 45 ms after the last one, and the text
  // is still held; 7 ms later, at 202 ms, it is out, so the timeout runs from the burst's first
  // byte, not from its last.
  loop.advance(0.2 - 5 * 0.0375 - 0.005);
  EXPECT_THAT(received(), IsEmpty());
  loop.advance(0.007);
  EXPECT_THAT(received(), ElementsAre("12345\r"));
  loop.advance(1);
  EXPECT_THAT(received(), IsEmpty());
}

TEST_F(SerialFramingTest, SteadyStreamIsCutEveryTimeout) {
  open_port(".2");
  for (int i = 0; i < 50; ++i) {
    main_port.arrive("x");
    loop.advance(0.01);
  }
  loop.advance(0.5);
  const std::vector<std::string> lines = received();
  // Fifty bytes 10 ms apart, cut 200 ms after each burst's first byte, give texts of 20, 20 and 10
  // bytes.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0] + lines[1] + lines[2], std::string(50, 'x'));
  EXPECT_EQ(lines[0].size(), 20u);
}

TEST_F(SerialFramingTest, EtxDeliversEachTerminatedTextAtOnceAndFlushesTheRestByTime) {
  open_port(".2", "13");
  main_port.arrive("A\rB\rC");
  // The two terminated texts go out at once with their CR kept; C is flushed 200 ms after it
  // arrived: still held at 192 ms, out by 212 ms.
  loop.advance(0.002);
  EXPECT_THAT(received(), ElementsAre("A\r", "B\r"));
  EXPECT_EQ(channel().receiver().pending(), "C");
  loop.advance(0.19);
  EXPECT_THAT(received(), IsEmpty());
  loop.advance(0.02);
  EXPECT_THAT(received(), ElementsAre("C"));
}

TEST_F(SerialFramingTest, EtxWithTimeoutZeroNeverFlushesByTime) {
  open_port("0", "13");
  main_port.arrive("C");
  loop.advance(30);
  // A timeout of 0 flushes nothing by time, so C waits 30 s and is joined with the next terminated
  // text.
  EXPECT_THAT(received(), IsEmpty());
  main_port.arrive("D\r");
  loop.advance(0.002);
  EXPECT_THAT(received(), ElementsAre("CD\r"));
}

TEST_F(SerialFramingTest, RepeatModeDropsATextEqualToTheLastOne) {
  open_port("999");
  for (const char* reading : {"12.5", "12.5", "12.7", "12.7", "12.5"}) {
    main_port.arrive(reading);
    loop.advance(0.1);
  }
  // Only a text equal to the one just before it is dropped; the last 12.5 follows a 12.7 and goes
  // on.
  EXPECT_THAT(received(), ElementsAre("12.5", "12.7", "12.5"));
}

TEST_F(SerialFramingTest, RepeatWindowSuppressesCloseRepeatsOnly) {
  open_port("999.03");
  for (int i = 0; i < 5; ++i) {
    main_port.arrive("7.1");
    loop.advance(0.1);
  }
  // Each repeat comes 0.1 s after the previous one, inside the 0.3 s window of 999.03, and the
  // fifth is 0.4 s after the delivered one, so a suppressed repeat restarts the window; after a
  // 0.4 s pause 7.1 goes on again.
  EXPECT_THAT(received(), ElementsAre("7.1"));
  loop.advance(0.3);
  main_port.arrive("7.1");
  loop.advance(0.1);
  main_port.arrive("7.2");
  loop.advance(0.1);
  EXPECT_THAT(received(), ElementsAre("7.1", "7.2"));
}

TEST_F(SerialFramingTest, SerialTimeoutCommandRetunesTheFramingAtRunTime) {
  open_port(".2");
  process("{SERIAL_TIMEOUT[999]}");
  main_port.arrive("5.0");
  loop.advance(0.01);
  main_port.arrive("5.0");
  loop.advance(0.01);
  EXPECT_THAT(received(), ElementsAre("5.0"));
  // The command retunes the working values only; the stored setting still reads .2.
  EXPECT_EQ(settings.get(&SerialSection::frame_timeout), ".2");
}

TEST_F(SerialFramingTest, SerialTimeoutInRepeatModeTakesTheLineAsReceivedAsTheLastOne) {
  open_port(".2");
  add_rule("kg", "kg{SERIAL_TIMEOUT[999]}");
  main_port.arrive("12.5kg");
  loop.advance(0.5);
  main_port.arrive("12.5kg");
  loop.advance(0.5);
  // The rule switches to repeat mode while the first line is processed, and that line as it was
  // received becomes the last text, so the equal second one is dropped.
  EXPECT_THAT(received(), ElementsAre("12.5kg"));
}

// A line whose processing lets the loop run (an input box) must not see the
// pending text delivered a second time, nor lose what arrives meanwhile.
TEST_F(SerialFramingTest, ALineProcessedDuringDeliveryIsNeitherLostNorRepeated) {
  open_port(".2", "13");
  add_rule("A", "{INPUT_BOX[q]}A");
  bool asked = false;
  // Only the first ask brings D\r in and lets the clock run, as a modal box would; C must then be
  // joined with D\r exactly once, after A and B.
  input_box.on_ask = [&] {
    if (asked) return;
    asked = true;
    main_port.arrive("D\r");
    loop.advance(0.05);
  };
  main_port.arrive("A\rB\rC");
  loop.advance(1);
  EXPECT_THAT(received(), ElementsAre("A\r", "B\r", "CD\r"));
}

struct IdleCase {
  const char* name;
  const char* timeout;
  const char* etx;
  const char* bytes;
  const char* delivered;
};

class SerialIdleTest : public SerialTest, public ::testing::WithParamInterface<IdleCase> {};

// Nothing is polled once what arrived is delivered, also when a byte stays
// pending that no timeout will ever flush (the LF of a CR LF device).
TEST_P(SerialIdleTest, AnIdlePortIsNotPolled) {
  open_port(GetParam().timeout, GetParam().etx);
  main_port.arrive(GetParam().bytes);
  loop.advance(0.5);
  EXPECT_THAT(received(), ElementsAre(GetParam().delivered));
  // Once all is delivered, the read count must not change over ten idle seconds.
  const int reads = main_port.reads;
  loop.advance(10);
  EXPECT_EQ(main_port.reads, reads);
}

// In both end-of-text cases the LF after the CR stays pending, and neither timeout 0 nor repeat
// mode flushes it by time.
INSTANTIATE_TEST_SUITE_P(
    Framings, SerialIdleTest,
    ::testing::Values(IdleCase{"Timeout", ".2", "", "1\r", "1\r"},
                      IdleCase{"EndOfTextWithALineFeedLeft", "0", "13", "1\r\n", "1\r"},
                      IdleCase{"EndOfTextInRepeatMode", "999", "13", "1\r\n", "1\r"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialFramingTest, AnEndOfTextLineGoesOnAsSoonAsItsLastByteIsRead) {
  open_port(".2", "13");
  // The clock is not moved: the line must be out as soon as the arrival is read.
  main_port.arrive("5\r");
  EXPECT_THAT(received(), ElementsAre("5\r"));
}

TEST_F(SerialFramingTest, APendingTextWithoutItsEndOfTextIsBoundedAndTraced) {
  open_port("0", "3");
  const std::string chunk(64 * 1024, 'x');
  // End-of-text code 3 never comes and timeout 0 never flushes, so 64 KiB chunks pile up until the
  // total passes kPendingLimit; one traced line carrying the limit plus one chunk is expected,
  // with nothing left pending.
  for (size_t sent = 0; sent <= SerialReceiver::kPendingLimit; sent += chunk.size()) {
    main_port.arrive(chunk);
    loop.advance(0.002);
  }
  EXPECT_EQ(received().size(), 1u);
  ASSERT_EQ(typed().size(), 1u);
  EXPECT_EQ(typed()[0].size(), SerialReceiver::kPendingLimit + chunk.size());
  EXPECT_EQ(channel().receiver().pending(), "");
}

TEST_F(SerialFramingTest, PendingTextSurvivesAReopen) {
  open_port("0", "13");
  main_port.arrive("AB");
  loop.advance(0.01);
  // Changing the baud rate reopens the port, and the pending AB must still be completed by C\r.
  settings.set(&SerialSection::baud_rate, "19200");
  main_port.arrive("C\r");
  loop.advance(0.01);
  EXPECT_THAT(received(), ElementsAre("ABC\r"));
}

}  // namespace
}  // namespace tavrin::testing
