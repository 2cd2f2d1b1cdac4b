#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "../config_files.h"
#include "../process_usage.h"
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
  // GENERAL.CFG up to the serial output switch, which is on.
  std::string general = "\r\n9600,None,8,1,.2,\r\n";
  for (int line = 3; line < static_cast<int>(GeneralLine::OutputSerial); ++line) general += "\r\n";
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

// Another program holds the port by its lock file, as serial terminals do: the trace says the
// port is in use and by whom, not that permission is missing.
TEST_F(SerialRunTest, APortLockedByAnotherProgramIsReportedInUseByThatProgram) {
  VirtualSerialPair pair(link(4), peer(4));
  ASSERT_TRUE(pair.ready());
  const std::string device = std::filesystem::canonical(link(4)).string();
  ASSERT_TRUE(device.starts_with("/dev/pts/")) << device;
  const pid_t holder = ::fork();
  if (holder == 0) {
    ::execlp("sleep", "sleep", "30", nullptr);
    ::_exit(127);
  }
  std::string lock = "/run/lock/LCK.." + device.substr(std::string("/dev/").size());
  std::replace(lock.begin() + std::string("/run/lock/").size(), lock.end(), '/', '_');
  std::ofstream(lock) << holder << "\nsleep\n\n";
  configure_port(4);
  TavrinProcess tavrin(root, kHeadless);
  const bool reported = tavrin.wait_for_output(
      "COM:" + device + ": in use by another program (pid " + std::to_string(holder) + ", sleep)",
      10);
  std::remove(lock.c_str());
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(reported) << tavrin.output();
  EXPECT_EQ(tavrin.output().find("no permission"), std::string::npos);
}

// The device behind an open port goes away: the program neither spins on
// the dead descriptor nor gives up, and the port works again once it is back.
TEST_F(SerialRunTest, APortWhoseDeviceVanishesCostsNoProcessorAndReopensWhenItIsBack) {
  auto pair = std::make_unique<VirtualSerialPair>(link(3), peer(3));
  ASSERT_TRUE(pair->ready());
  configure_port(3);
  TavrinProcess tavrin(root, kHeadless);
  pair->write("first\r");
  ASSERT_TRUE(tavrin.wait_for_output("RX SERIAL:first", 10));

  pair.reset();
  ASSERT_TRUE(tavrin.wait_for_output("COM:serial port failed", 10)) << tavrin.output();
  const double before = cpu_seconds(tavrin.pid());
  const auto start = std::chrono::steady_clock::now();
  // A span on purpose: the processor time is measured over it, long enough for a retry loop
  // spinning on the dead descriptor to show.
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double used = cpu_seconds(tavrin.pid()) - before;
  EXPECT_LT(used / wall, 0.05) << used << " s of processor time in " << wall << " s";

  pair = std::make_unique<VirtualSerialPair>(link(3), peer(3));
  ASSERT_TRUE(pair->ready());
  bool seen = false;
  for (int attempt = 0; attempt < 20 && !seen; ++attempt) {
    pair->write("back\r");
    seen = tavrin.wait_for_output("RX SERIAL:back", 0.5);
  }
  ASSERT_TRUE(seen);
  tavrin.write_input("{TX_SERIAL[to device]}\n");
  EXPECT_EQ(pair->read(9, 10), "to device");
}

// Ports 1 and 7 both exist; the configuration names port 7 and sets every
// serial field. The initialisation file goes out at each opening, so a port
// that was opened shows it.
TEST_F(SerialRunTest, StartUpOpensOnlyTheConfiguredPortAndOnlyOnce) {
  VirtualSerialPair first(link(1), peer(1));
  VirtualSerialPair seventh(link(7), peer(7));
  ASSERT_TRUE(first.ready() && seventh.ready());
  configure_port(7);
  root.write("Velmora.CFG/GENERAL.CFG",
             general_cfg({{GeneralLine::SerialSettings, "19200,Even,7,2,.2,13"},
                          {GeneralLine::Rts, " 1 "},
                          {GeneralLine::Dtr, " 1 "},
                          {GeneralLine::Handshaking, "None"}}));
  root.write("Velmora.CFG/INIT_SERIAL.TXT", "INIT\r\n");
  TavrinProcess tavrin(root, kHeadless);
  EXPECT_EQ(seventh.read(4, 10), "INIT");
  tavrin.write_input("{TX_SERIAL[END]}\n");
  EXPECT_EQ(seventh.read(3, 10), "END") << "the initialisation file went out once";
  // Port 1 would have been opened before port 7, so its bytes would be here.
  EXPECT_EQ(first.read_waiting(), "") << "port 1 was opened";
}

// A pipe in place of the initialisation file is never waited for: the port opens and lines go on.
TEST_F(SerialRunTest, APipeInPlaceOfTheInitialisationFileIsRefusedAndThePortWorks) {
  VirtualSerialPair first(link(1), peer(1));
  ASSERT_TRUE(first.ready());
  configure_port(1);
  ASSERT_EQ(::mkfifo((root.path() + "/Velmora.CFG/INIT_SERIAL.TXT").c_str(), 0600), 0);
  TavrinProcess tavrin(root, kHeadless);
  ASSERT_TRUE(tavrin.wait_for_output("INIT_SERIAL.TXT not read: not a regular file", 10))
      << tavrin.output();
  tavrin.write_input("{TX_SERIAL[after]}\n");
  EXPECT_EQ(first.read(5, 10), "after");
}

// What a device sends on the second port is read and dropped, not kept.
TEST_F(SerialRunTest, TheSecondPortDoesNotBufferWhatItsDeviceSends) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: resident size says nothing";
#endif
  VirtualSerialPair pair(link(4), peer(4));
  ASSERT_TRUE(pair.ready());
  TavrinProcess tavrin(root, kHeadless);
  tavrin.write_input("{TX_SERIALX[hello,4,9600,N,8,1]}\n");
  ASSERT_EQ(pair.read(5, 10), "hello");
  const long before = resident_kb(tavrin.pid());
  const std::string block(1 << 20, 'x');
  for (int i = 0; i < 40; ++i) pair.write(block);  // the pty lets it through as it is read
  ASSERT_TRUE(tavrin.wait_for_output("COM:bytes received on the second port are dropped", 10));
  tavrin.write_input("marker\n");
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:marker", 10));
  EXPECT_LT(resident_kb(tavrin.pid()) - before, 20 * 1024) << "kB grown after 40 MB arrived";
}

}  // namespace
}  // namespace tavrin::testing
