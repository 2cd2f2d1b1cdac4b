#include <gtest/gtest.h>

#include <string>

#include "../config_files.h"
#include "../network/loopback.h"
#include "../tavrin_process.h"
#include "virtual_serial_pair.h"

namespace tavrin::testing {
namespace {

// Every section is configured and every output switched on, but the six
// section switches of GENERAL.CFG are off: no channel may open.
TEST(SectionSwitchRunTest, SectionsSwitchedOffInTheConfigurationLeaveTheirChannelsClosed) {
  TemporaryRoot root;
  VirtualSerialPair pair(root.path() + "/ports/COM3", root.path() + "/peer3");
  ASSERT_TRUE(pair.ready());
  // Port 0: a server opened by mistake would listen on whatever port the system gives.
  const std::string port = "0";
  using enum GeneralLine;
  std::map<GeneralLine, std::string> lines = {
      {TcpAddress, "127.0.0.1"},    {TcpPort, port},
      {TcpServer, "True"},          {FilePath, "C:\\OUT.TXT"},
      {PluginAddress, "127.0.0.1"}, {PluginPort, port},
      {PluginStatus, "1"}};
  for (GeneralLine output : {OutputSerial, OutputFile, OutputTcp, OutputKeyboard}) {
    lines[output] = " 1 ";
  }
  for (GeneralLine section :
       {EnableSerial, EnableFile, EnableKeyboard, EnablePlugin, EnableTcp, EnableVirtualKeyboard}) {
    lines[section] = " 0 ";
  }
  root.write("Velmora.CFG/GENERAL.CFG", general_cfg(lines));
  root.write("Velmora.CFG/TOUCHE_REM.CFG", "3\r\n");
  root.write("Velmora.CFG/INIT_SERIAL.TXT", "INIT\r\n");

  TavrinProcess tavrin(root, {"--headless"});
  tavrin.write_input("hello\n");
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:hello", 10));
  tavrin.write_input("later\n");
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:later", 10));

  const std::string& output = tavrin.output();
  for (const char* label : {"TX SERIAL:", "TX FILE:", "TX TCP:", "TX KB", "TX PLUGIN:"}) {
    EXPECT_EQ(output.find(label), std::string::npos) << label;
  }
  EXPECT_TRUE(listening_ports(tavrin).empty()) << "the TCP server listens";
  // The port would have been opened, and the file sent, at start-up.
  EXPECT_EQ(pair.read_waiting(), "") << "the serial port was opened";
  EXPECT_FALSE(root.exists("OUT.TXT"));
}

}  // namespace
}  // namespace tavrin::testing
