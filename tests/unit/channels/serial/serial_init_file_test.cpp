/*
 * Checks the init file that is sent to port 1 when it opens and again on an interval. Plain lines
 * go out raw without their line ends, and lines holding commands are processed. The SERIALINIT
 * command sets the interval and the count at run time. Each test writes the file at kInitFile
 * before start or open_port and reads back what reached the port from main_port.written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "serial_fixture.h"

namespace tavrin::testing {
namespace {

using ::testing::ElementsAre;

class SerialInitFileTest : public SerialTest {
 protected:
  void write_init_file(const std::string& content) { files.put(kInitFile, content); }
  // Counts each place where marker starts in all that was written; searching again from at + 1
  // also counts overlapping matches.
  int sends_of(const std::string& marker) const {
    int count = 0;
    for (size_t at = main_port.written.find(marker); at != std::string::npos;
         at = main_port.written.find(marker, at + 1)) {
      ++count;
    }
    return count;
  }
};

struct InitFileCase {
  const char* name;
  std::string file;
  std::string sent;
};

class InitFileContentTest : public SerialTest,
                            public ::testing::WithParamInterface<InitFileCase> {};

TEST_P(InitFileContentTest, IsSentAtOpeningPlainLinesRawAndCommandLinesProcessed) {
  files.put(kInitFile, GetParam().file);
  // The file is in place before the port opens, so the whole send made at opening lands in
  // written.
  open_port();
  EXPECT_EQ(main_port.written, GetParam().sent);
}

// {ASCII:13}{ASCII:10} put a CR LF into the sent text while the file's own CR LF only ends a line;
// a lone CR also ends a line, but a lone LF is sent as a character.
INSTANTIATE_TEST_SUITE_P(
    Files, InitFileContentTest,
    ::testing::Values(InitFileCase{"EscapesAndCommands",
                                   "Hello{ASCII:13}{ASCII:10}\r\n{TX_SERIAL[ABC]}\r\nZ",
                                   "Hello\r\nABCZ"},
                      InitFileCase{"LoneCarriageReturnEndsALine", "A\rB", "AB"},
                      InitFileCase{"LoneLineFeedIsAnOrdinaryCharacter", "A\nB\r\nC", "A\nBC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialInitFileTest, ManualStopsTheSendAtOpeningButNotTheRequest) {
  write_init_file("INIT");
  start();
  // {manual} keeps the opening from sending, yet send() still sends the file when asked.
  settings.set(&SerialSection::init_interval, "{manual}");
  settings.set(&SerialSection::port, "1");
  loop.advance(5);
  EXPECT_EQ(main_port.written, "");
  subsystem->init_file().send();
  EXPECT_EQ(main_port.written, "INIT");
}

TEST_F(SerialInitFileTest, AMissingFileSendsNothingAndIsNotAvailable) {
  settings.set(&SerialSection::init_interval, "1");
  open_port();
  loop.advance(3);
  EXPECT_EQ(main_port.written, "");
  EXPECT_FALSE(subsystem->init_file().available());
  write_init_file("I");
  // Availability is checked again on the next tick, after the file appears.
  loop.advance(1);
  EXPECT_TRUE(subsystem->init_file().available());
}

TEST_F(SerialInitFileTest, ShortIntervalSendsOnEveryTick) {
  write_init_file("I");
  settings.set(&SerialSection::init_interval, "0.5");
  open_port();
  main_port.written.clear();
  loop.advance(1);  // the first tick comes after a second and sets the interval
  loop.advance(2);
  // One send comes at the first tick after a second, then one every 0.5 s for two seconds: 1 + 4 =
  // 5.
  EXPECT_EQ(sends_of("I"), 5);
}

TEST_F(SerialInitFileTest, CountSetByTheCommandEndsWithOneEndMarker) {
  write_init_file("I");
  open_port();
  main_port.written.clear();
  process("{SERIALINIT[3,2]}");
  // With interval 3 s and count 2, nothing is sent by 2.9 s, the first send is in by 3.1 s and the
  // second by 6.1 s, then no more; one {SER_NB_END} is traced as a button line.
  loop.advance(2.9);
  EXPECT_EQ(sends_of("I"), 0);
  loop.advance(0.2);
  EXPECT_EQ(sends_of("I"), 1);
  loop.advance(3);
  EXPECT_EQ(sends_of("I"), 2);
  loop.advance(10);
  EXPECT_EQ(sends_of("I"), 2);
  const std::vector<std::string> ends = traced("RX BUTTON:");
  EXPECT_THAT(ends, ElementsAre("{SER_NB_END}"));
}

TEST_F(SerialInitFileTest, TheCounterChangesWhenTheLineThatSetsItIsDone) {
  start();
  // Inside the line that runs SERIALINIT the counter still reads 9999; the new count of 3 shows
  // only on the next line.
  EXPECT_EQ(process("{SERIALINIT[0.5,3]}{SER_NB_INIT}"), "9999");
  EXPECT_EQ(process("{SER_NB_INIT}"), "3");
}

TEST_F(SerialInitFileTest, EmptySerialInitSendsOnceSoonAndThenRestsAtOneSecond) {
  write_init_file("I");
  open_port();
  main_port.written.clear();
  process("{SERIALINIT[]}");
  loop.advance(1.1);
  EXPECT_EQ(sends_of("I"), 1);
  const int reads = main_port.reads;
  loop.advance(5);
  EXPECT_EQ(sends_of("I"), 1);
  // The empty command sends once within 1.1 s; after that, five seconds pass with no sends and no
  // port reads.
  EXPECT_EQ(main_port.reads, reads);
}

}  // namespace
}  // namespace tavrin::testing
