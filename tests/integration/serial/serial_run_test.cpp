#include <gtest/gtest.h>

#include <string>

#include "../tavrin_process.h"
#include "virtual_serial_pair.h"

namespace tavrin::testing {
namespace {

const std::vector<std::string> kHeadless{"--headless"};

class SerialRunTest : public ::testing::Test {
 protected:
  // The port the configuration opens at start-up (first line of TOUCHE_REM.CFG).
  void configure_port(int number) {
    root.write("Velmora.CFG/TOUCHE_REM.CFG", std::to_string(number) + "\r\n");
  }
  std::string link(int number) const { return root.path() + "/ports/COM" + std::to_string(number); }
  std::string peer(int number) const { return root.path() + "/peer" + std::to_string(number); }

  TemporaryRoot root;
};

TEST_F(SerialRunTest, ABarCodeArrivesAsOneLine) {
  VirtualSerialPair pair(link(3), peer(3));
  ASSERT_TRUE(pair.ready());
  configure_port(3);
  TavrinProcess tavrin(root, kHeadless);
  tavrin.write_input("ready\n");
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:ready", 10));

  pair.write("123");
  pair.write("45\r");
  ASSERT_TRUE(tavrin.wait_for_output("RX SERIAL:12345\r = DEC:[49][50][51][52][53][13]\n", 10));
  tavrin.write_input("after\n");
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:after", 10));
  const std::string& output = tavrin.output();
  EXPECT_EQ(output.find("RX SERIAL:"), output.rfind("RX SERIAL:"));
}

TEST_F(SerialRunTest, CommandOutputAndTheSerialOutputReachThePeerByteExact) {
  VirtualSerialPair pair(link(2), peer(2));
  ASSERT_TRUE(pair.ready());
  configure_port(2);
  // GENERAL.CFG up to line 14, the serial output switch, which is on.
  std::string general = "\r\n9600,None,8,1,.2,\r\n";
  for (int line = 3; line < 14; ++line) general += "\r\n";
  root.write("Velmora.CFG/GENERAL.CFG", general + " 1 \r\n");
  TavrinProcess tavrin(root, kHeadless);

  tavrin.write_input("{TX_SERIAL[A,B{ASCII:0}{ASCII:255}]}\n");
  EXPECT_EQ(pair.read(5, 10), std::string("A,B\0\xFF", 5));
  tavrin.write_input("Z{ASCII:13}{ASCII:10}\n");
  EXPECT_EQ(pair.read(3, 10), "Z\r\n");
}

TEST_F(SerialRunTest, APortThatAppearsLaterIsOpenedByTheRetry) {
  configure_port(5);
  TavrinProcess tavrin(root, kHeadless);
  tavrin.write_input("started\n");
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:started", 10));

  VirtualSerialPair pair(link(5), peer(5));
  ASSERT_TRUE(pair.ready());
  bool seen = false;
  for (int attempt = 0; attempt < 20 && !seen; ++attempt) {
    pair.write("late\r");
    seen = tavrin.wait_for_output("RX SERIAL:late", 0.5);
  }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace tavrin::testing
