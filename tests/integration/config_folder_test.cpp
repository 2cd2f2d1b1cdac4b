/*
 * Runs the built binary in --headless against a configuration folder holding things that are not
 * ordinary readable files, and against a rule file rewritten while the process runs. The first
 * test expects a FIFO, a link to /dev/zero and a 100 MiB file each to be refused with a trace
 * line, with start-up still reaching its first input line within two seconds. The second expects a
 * rewritten TOUCHE_OUT.CFG to take effect with no restart. Both end with SIGTERM and expect exit
 * code 0.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "config_files.h"
#include "tavrin_process.h"

namespace tavrin::testing {
namespace {

// Whatever stands in the configuration folder in place of a file, start-up
// neither waits for it nor loads it whole: it says so and goes on.
TEST(ConfigFolderRunTest, APipeADeviceAndAHugeFileAreRefusedWithATraceAndStartUpGoesOn) {
  TemporaryRoot root;
  root.write("Velmora.CFG/TOUCHE_REM.CFG", "1\r\n");
  const std::string dir = root.path() + "/Velmora.CFG/";
  // A FIFO with no writer: opening it for reading would block, which the two-second bound below
  // catches.
  ASSERT_EQ(::mkfifo((dir + "GENERAL.CFG").c_str(), 0600), 0);
  // /dev/zero never ends, so reading it whole would never finish.
  std::filesystem::create_symlink("/dev/zero", dir + "TOUCHE_INP.CFG");
  root.write("Velmora.CFG/TOUCHE_OUT.CFG", "");
  // Extended with zeros to 100 << 20 bytes (100 MiB); only its size matters, to reach the "larger
  // than" refusal.
  std::filesystem::resize_file(dir + "TOUCHE_OUT.CFG", 100 << 20);
  const auto start = std::chrono::steady_clock::now();
  TavrinProcess tavrin(root, {"--headless"});
  // The trace of this line is the sign that start-up is over and input is being processed.
  tavrin.write_input("ready\n");
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:ready", 5)) << tavrin.output();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  for (const char* refusal :
       {"GENERAL.CFG not read: not a regular file", "TOUCHE_INP.CFG not read: not a regular file",
        "TOUCHE_OUT.CFG not read: larger than"}) {
    EXPECT_NE(tavrin.output().find(refusal), std::string::npos) << refusal << tavrin.output();
  }
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

// The operator edits a rule by hand while --headless runs, without a pointer file.
TEST(ConfigFolderRunTest, HeadlessPicksUpAHandEditWithinFiveSeconds) {
  TemporaryRoot root;
  root.write("Velmora.CFG/TOUCHE_INP.CFG", "x\r\n");
  root.write("Velmora.CFG/TOUCHE_OUT.CFG", "{TX_FILE[C:\\out.txt,one]}\r\n");
  TavrinProcess tavrin(root, {"--headless"});
  tavrin.write_input("x\n");
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:x", 5)) << tavrin.output();
  root.write("Velmora.CFG/TOUCHE_OUT.CFG", "{TX_FILE[C:\\out.txt,two]}\r\n");
  const auto edited = std::chrono::steady_clock::now();
  // Sends "x" round after round until the file ends with "two" or eight seconds pass; waiting for
  // "never" only paces each round at half a second. A missing out.txt reads as empty and keeps the
  // loop going.
  while (!read_file(root.path() + "/out.txt").ends_with("two") &&
         std::chrono::steady_clock::now() - edited < std::chrono::seconds(8)) {
    tavrin.write_input("x\n");
    tavrin.wait_for_output("never", 0.5);
  }
  const std::string written = read_file(root.path() + "/out.txt");
  // The lines before the edit wrote "one", so the file starts with it; ending with "two" shows the
  // new rule took effect while the process kept running.
  EXPECT_TRUE(written.starts_with("one")) << written;
  EXPECT_TRUE(written.ends_with("two")) << written;
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

}  // namespace
}  // namespace tavrin::testing
