#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

#include "tavrin_process.h"

namespace tavrin::testing {
namespace {

std::string crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

class FilterTest : public ::testing::Test {
 protected:
  FilterTest() {
    root.write("Velmora.CFG/GENERAL.CFG", crlf({".2", "9600,None,8,1,.2,", " 1 ", "<", ">"}));
    root.write("Velmora.CFG/TOUCHE_INP.CFG", crlf({"A", "B", "CODE"}));
    root.write("Velmora.CFG/TOUCHE_OUT.CFG", crlf({"B", "C", "{STRING_MID[ABCDEF,2,3]}"}));
    root.write("Velmora.CFG/TOUCHE_REM.CFG", crlf({"1", "45"}));
  }

  TemporaryRoot root;
};

TEST_F(FilterTest, RunsEachLineThroughTheConfiguredTables) {
  const std::string output = run_to_end(root, {"--filter"}, "xA-1\nCODE\r\nlast");
  EXPECT_EQ(output, "<xC1>\n<BCD\r>\n<last>\n");
}

TEST_F(FilterTest, WritesNothingIntoTheConfigurationDirectory) {
  const std::vector<std::string> before = root.list("Velmora.CFG");
  run_to_end(root, {"--filter", "--source", "COM", "--trace"}, "A\n");
  EXPECT_EQ(root.list("Velmora.CFG").size(), before.size());
  EXPECT_FALSE(root.exists("Velmora.CFG/PASSWORD.TAG"));
}

TEST_F(FilterTest, ANamedInstanceReadsItsOwnDirectory) {
  root.write("Velmora.CFG_LINE2/GENERAL.CFG", crlf({".2", "", " 1 ", "[", "]"}));
  EXPECT_EQ(run_to_end(root, {"--filter", "/#LINE2#"}, "A\n"), "[A]\n");
}

TEST(HeadlessTest, CreatesItsDirectorySavesNothingAndEndsPromptlyOnSigterm) {
  TemporaryRoot root;
  TavrinProcess tavrin(root, {"--headless"});
  tavrin.write_input("ping\n");
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:ping", 10)) << tavrin.output();
  EXPECT_TRUE(root.exists("Velmora.CFG"));

  const auto signalled = std::chrono::steady_clock::now();
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(1));
  EXPECT_TRUE(root.list("Velmora.CFG").empty());
}

TEST(HeadlessTest, TheEndOfInputDoesNotEndTheProgram) {
  TemporaryRoot root;
  TavrinProcess tavrin(root, {"--headless"});
  tavrin.write_input("one\ntwo");
  tavrin.close_input();
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:two", 10)) << tavrin.output();
  EXPECT_EQ(tavrin.wait_exit(0.3), -1);
  tavrin.signal(SIGINT);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

TEST(InstancesTest, ASecondDefaultInstanceEndsAtOnceWhileNamedOnesRunSideBySide) {
  TemporaryRoot root;
  TavrinProcess first(root, {"--headless"});
  first.write_input("first\n");
  ASSERT_TRUE(first.wait_for_output("RX ALL:first", 10));

  TavrinProcess second(root, {"--headless"});
  EXPECT_EQ(second.wait_exit(5), 0);

  TavrinProcess line2(root, {"--headless", "/#LINE2#"});
  TavrinProcess line3(root, {"--headless", "/#LINE3#"});
  line2.write_input("two\n");
  line3.write_input("three\n");
  EXPECT_TRUE(line2.wait_for_output("RX ALL:two", 10));
  EXPECT_TRUE(line3.wait_for_output("RX ALL:three", 10));
  EXPECT_TRUE(root.exists("Velmora.CFG_LINE2"));
  EXPECT_TRUE(root.exists("Velmora.CFG_LINE3"));

  for (TavrinProcess* process : {&first, &line2, &line3}) {
    process->signal(SIGTERM);
    EXPECT_EQ(process->wait_exit(5), 0);
  }
}

TEST(InstancesTest, TheDefaultInstanceCanStartAgainAfterACrash) {
  TemporaryRoot root;
  {
    TavrinProcess crashed(root, {"--headless"});
    crashed.write_input("x\n");
    ASSERT_TRUE(crashed.wait_for_output("RX ALL:x", 10));
    crashed.signal(SIGKILL);
    crashed.wait_exit(5);
  }
  TavrinProcess next(root, {"--headless"});
  next.write_input("again\n");
  EXPECT_TRUE(next.wait_for_output("RX ALL:again", 10));
  next.signal(SIGTERM);
  EXPECT_EQ(next.wait_exit(5), 0);
}

}  // namespace
}  // namespace tavrin::testing
