#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "config_files.h"
#include "tavrin_process.h"

namespace tavrin::testing {
namespace {

// The set switcher on `root`, started and seen switching; its process id.
pid_t start_switcher(const TemporaryRoot& root) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("TAVRIN_ROOT", root.path().c_str(), 1);
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::execl(SET_SWITCHER_BINARY, SET_SWITCHER_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  char first = 0;
  const bool started = ::read(out[0], &first, 1) == 1;
  ::close(out[0]);
  return started ? pid : -1;
}

// Killed at random moments while it chooses one set after the other, then started again:
// the search and replacement tables and the settings always come from one set.
TEST(SetSwitchRunTest, KillsDuringSetSwitchesLeaveEveryFileFromOneSet) {
  TemporaryRoot root;
  // Only the files matter here: the serial section stays off, so no device is opened.
  for (const std::string key : {"A", "B"}) {
    root.write("Velmora.CFG/CFGB_" + key + "_TOUCHE_INP.CFG", "search " + key + "\r\n");
    root.write("Velmora.CFG/CFGB_" + key + "_TOUCHE_OUT.CFG", "replace " + key + "\r\n");
    root.write(
        "Velmora.CFG/CFGB_" + key + "_GENERAL.CFG",
        general_cfg({{GeneralLine::Prefix, "prefix " + key}, {GeneralLine::EnableSerial, " 0 "}}));
  }
  const std::string dir = root.path() + "/Velmora.CFG/";
  std::mt19937 random(28);
  std::uniform_int_distribution<int> moment_us(0, 60000);
  int from_a = 0;
  int from_b = 0;
  for (int kill = 0; kill < 100; ++kill) {
    const pid_t switcher = start_switcher(root);
    ASSERT_GT(switcher, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(moment_us(random)));
    ::kill(switcher, SIGKILL);
    ::waitpid(switcher, nullptr, 0);

    TavrinProcess tavrin(root, {"--headless"});
    tavrin.write_input("ready\n");
    ASSERT_TRUE(tavrin.wait_for_output("RX ALL:ready", 10)) << tavrin.output();
    tavrin.signal(SIGTERM);
    ASSERT_EQ(tavrin.wait_exit(10), 0);

    const std::string search = read_file(dir + "TOUCHE_INP.CFG");
    if (search.empty()) continue;  // killed before the first choice
    const std::string key = search == "search A\r\n" ? "A" : "B";
    ASSERT_EQ(search, "search " + key + "\r\n") << "kill " << kill;
    ASSERT_EQ(read_file(dir + "TOUCHE_OUT.CFG"), "replace " + key + "\r\n") << "kill " << kill;
    ASSERT_NE(read_file(dir + "GENERAL.CFG").find("\r\nprefix " + key + "\r\n"), std::string::npos)
        << "kill " << kill;
    (key == "A" ? from_a : from_b)++;
    for (const std::string& name : root.list("Velmora.CFG")) {
      EXPECT_FALSE(name.ends_with(".choosing") || name.ends_with(".saving") ||
                   name == "SET_CHOICE.TMP")
          << name << " left after kill " << kill;
    }
  }
  EXPECT_GT(from_a, 0);
  EXPECT_GT(from_b, 0);
}

}  // namespace
}  // namespace tavrin::testing
