// The watched file and the file commands of the built tavrin binary, on real files in a
// temporary root.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../config_files.h"
#include "../tavrin_process.h"

namespace tavrin::testing {
namespace {

TEST(FileRunTest, AppendedLinesAreDeliveredOnceEachAlsoAfterARestart) {
  TemporaryRoot root;
  root.write("Velmora.CFG/GENERAL.CFG", general_cfg({{GeneralLine::FilePath, "C:\\IN\\DATA.TXT"}}));
  root.write("IN/DATA.TXT", "1\r\n2\r\n");
  {
    TavrinProcess tavrin(root, {"--headless"});
    ASSERT_TRUE(tavrin.wait_for_output("RX FILE:2", 10)) << tavrin.output();
    std::ofstream(root.path() + "/IN/DATA.TXT", std::ios::app) << "3\r\n";
    ASSERT_TRUE(tavrin.wait_for_output("RX FILE:3", 10));
    tavrin.signal(SIGTERM);
    EXPECT_EQ(tavrin.wait_exit(5), 0);
    EXPECT_EQ(traced(tavrin.output(), "RX FILE:"), (std::vector<std::string>{"1\r", "2\r", "3\r"}));
  }
  std::ofstream(root.path() + "/IN/DATA.TXT", std::ios::app) << "4\r\n";
  TavrinProcess again(root, {"--headless"});
  ASSERT_TRUE(again.wait_for_output("RX FILE:4", 10)) << again.output();
  // A later line is the marker: whatever the restart delivers twice comes before it.
  std::ofstream(root.path() + "/IN/DATA.TXT", std::ios::app) << "5\r\n";
  ASSERT_TRUE(again.wait_for_output("RX FILE:5", 10)) << again.output();
  again.signal(SIGTERM);
  EXPECT_EQ(again.wait_exit(5), 0);
  EXPECT_EQ(traced(again.output(), "RX FILE:"), (std::vector<std::string>{"4\r", "5\r"}));
}

// Killed again and again while it delivers (between lines, in the pacing pause after each),
// Tavrin still delivers every line exactly once. Only a kill in the instant between a line's
// hand-over and its record in the snapshot could repeat that one line.
TEST(FileRunTest, EveryLineIsDeliveredOnceAcrossKills) {
  TemporaryRoot root;
  root.write("Velmora.CFG/GENERAL.CFG", general_cfg({{GeneralLine::FilePath, "C:\\IN\\DATA.TXT"}}));
  std::string content;
  std::vector<std::string> expected;
  for (int i = 1; i <= 40; ++i) {
    content += "line" + std::to_string(i) + "\r\n";
    expected.push_back("line" + std::to_string(i) + "\r");
  }
  root.write("IN/DATA.TXT", content);
  std::vector<std::string> delivered;
  for (int run = 0; run < 12 && delivered.size() < expected.size(); ++run) {
    TavrinProcess tavrin(root, {"--headless"});
    const size_t before = delivered.size();
    // Killed a few lines in, at a moment that moves from run to run.
    tavrin.wait_for(
        [&](const std::string& output) {
          return traced(output, "RX FILE:").size() >= 3 + static_cast<size_t>(run % 4) ||
                 before + traced(output, "RX FILE:").size() >= expected.size();
        },
        10);
    std::this_thread::sleep_for(std::chrono::milliseconds(15 + 25 * (run % 3)));
    tavrin.signal(SIGKILL);
    tavrin.wait_exit(5);
    for (const std::string& text : traced(tavrin.output(), "RX FILE:")) delivered.push_back(text);
  }
  EXPECT_EQ(delivered, expected);
}

TEST(FileRunTest, ALineInTwoPiecesAndARotatedFileAreDeliveredOnce) {
  TemporaryRoot root;
  root.write("Velmora.CFG/GENERAL.CFG", general_cfg({{GeneralLine::FilePath, "C:\\IN\\DATA.TXT"}}));
  root.write("IN/DATA.TXT", "first\r\n");
  TavrinProcess tavrin(root, {"--headless"});
  ASSERT_TRUE(tavrin.wait_for_output("RX FILE:first", 10)) << tavrin.output();
  std::ofstream(root.path() + "/IN/DATA.TXT", std::ios::app) << "12345" << std::flush;
  // A span on purpose: the unended piece stays in the file while Tavrin reads it (a change wakes
  // it within a tick) and holds it; nothing is traced for a held piece, so no event to wait for.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  std::ofstream(root.path() + "/IN/DATA.TXT", std::ios::app) << "678\r\n";
  ASSERT_TRUE(tavrin.wait_for_output("RX FILE:12345678", 10)) << tavrin.output();
  // Rotated: the old file moves away and a new one starts with the same reading.
  const std::string path = root.path() + "/IN/DATA.TXT";
  ASSERT_EQ(std::rename(path.c_str(), (path + ".1").c_str()), 0);
  root.write("IN/DATA.TXT", "first\r\n");
  std::ofstream(path, std::ios::app) << "last\r\n";
  ASSERT_TRUE(tavrin.wait_for_output("RX FILE:last", 10)) << tavrin.output();
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
  EXPECT_EQ(traced(tavrin.output(), "RX FILE:"),
            (std::vector<std::string>{"first\r", "12345678\r", "first\r", "last\r"}));
}

TEST(FileRunTest, FileCommandsWorkInTheFilter) {
  TemporaryRoot root;
  root.write("OUT/old1.txt", "x");
  root.write("OUT/keep.log", "x");
  run_to_end(
      root, {"--filter"},
      "{TX_FILE[C:\\OUT\\A.TXT,AB]}{TX_FILE[C:\\OUT\\A.TXT,CD]}{DEL_FILE[C:\\OUT\\*.txt]}\n");
  EXPECT_FALSE(root.exists("OUT/old1.txt"));
  EXPECT_FALSE(root.exists("OUT/A.TXT")) << "written first, then matched by the wildcard";
  EXPECT_TRUE(root.exists("OUT/keep.log"));
  run_to_end(root, {"--filter"}, "{TX_FILE[C:\\OUT\\B.TXT,AB]}{TX_FILE[C:\\OUT\\B.TXT,CD]}\n");
  EXPECT_EQ(read_file(root.path() + "/OUT/B.TXT"), "ABCD");
}

}  // namespace
}  // namespace tavrin::testing
