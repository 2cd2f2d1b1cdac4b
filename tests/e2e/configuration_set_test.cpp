// The built program under an Xvfb of the test's own: the operator chooses a
// configuration set from the list on the password strip, and afterwards
// `tavrin --filter` runs lines through the set's tables.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell_tools.h"
#include "skip_outside_ci.h"
#include "x_session.h"

namespace tavrin::testing {
namespace {

namespace fs = std::filesystem;

TEST(ConfigurationSetTest, ASetChosenInTheWindowIsWhatTheFilterRuns) {
  XvfbSession xvfb;
  if (!xvfb.started()) TAVRIN_SKIP_OUTSIDE_CI("Xvfb could not be started");
  char root_template[] = "/tmp/tavrin-sets-XXXXXX";
  const fs::path root = ::mkdtemp(root_template);
  const fs::path directory = root / "Velmora.CFG";
  fs::create_directories(directory);
  fs::create_directories(root / "ports");
  fs::create_symlink(root / "no-device", root / "ports" / "COM1");
  std::ofstream(directory / "PASSWORD.TAG", std::ios::binary) << "01/01/2024 08:00:00\r\n";
  std::ofstream(directory / "TOUCHE_INP.CFG", std::ios::binary) << "apple\r\n";
  std::ofstream(directory / "TOUCHE_OUT.CFG", std::ios::binary) << "APPLE\r\n";
  // Set LINE2 was written on a file system that ignores letter case.
  std::ofstream(directory / "CFGB_LINE2_Touche_Inp.cfg", std::ios::binary) << "pear\r\napple\r\n";
  std::ofstream(directory / "CFGB_LINE2_TOUCHE_OUT.CFG", std::ios::binary) << "PEAR\r\nfruit\r\n";
  std::ofstream(directory / "CFGB_LINE2_CFGLISTBOX.TXT", std::ios::binary) << "Line 2\r\n";
  ::setenv("TAVRIN_ROOT", root.c_str(), 1);

  {
    ChildProcess tavrin({TAVRIN_BINARY}, xvfb.display());
    const std::string xdotool = "DISPLAY=" + xvfb.display() + " timeout 30 xdotool ";
    const std::string window = output_of(
        xdotool + "search --sync --onlyvisible --name 'Tavrin Serial' 2>/dev/null | head -1");
    ASSERT_FALSE(window.empty());
    const std::string id = window.substr(0, window.find('\n'));
    // LST_MULTI_CFG on the password strip: its drop-down, the first entry, Enter. The
    // drop-down is a window of its own: the keys wait until it is shown.
    const auto shown_windows = [&] {
      return output_of(xdotool + "search --onlyvisible --class tavrin 2>/dev/null | wc -l");
    };
    const std::string before = shown_windows();
    ASSERT_EQ(std::system((xdotool + "mousemove --window " + id + " 495 17 click 1").c_str()), 0);
    ASSERT_TRUE(wait_until([&] { return shown_windows() != before; })) << "no drop-down";
    ASSERT_EQ(std::system((xdotool + "key Down Return").c_str()), 0);
    ASSERT_TRUE(wait_until([&] {
      return file_bytes(directory / "CFGLISTBOX.TXT") == "Line 2\r\n";
    })) << "no set was chosen";
    // The choice ends with a save of the reloaded set.
    ASSERT_TRUE(wait_until(
        [&] { return file_bytes(directory / "TOUCHE_OUT.CFG") == "PEAR\r\nfruit\r\n"; }));
  }
  EXPECT_FALSE(fs::exists(directory / "TOUCHE_INP.CFG.choosing"));
  const std::string filtered =
      output_of("printf 'apple pear\\n' | " + std::string(TAVRIN_BINARY) + " --filter 2>/dev/null");
  EXPECT_EQ(filtered, "fruit PEAR\n");
  fs::remove_all(root);
}

}  // namespace
}  // namespace tavrin::testing
