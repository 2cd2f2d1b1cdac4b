// The desktop program under an Xvfb of the test's own: the configuration
// files are edited by hand while it runs, then the operator clicks into the
// password field and types the password. The edit must survive.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "shell_tools.h"
#include "x_session.h"

namespace tavrin::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(file_bytes(path));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(HandEditTest, HandEditsSurviveAClickIntoTheFieldFollowedByAnUnlock) {
  XvfbSession xvfb;
  ASSERT_TRUE(xvfb.started());
  char root_template[] = "/tmp/tavrin-hand-edit-XXXXXX";
  const fs::path root = ::mkdtemp(root_template);
  const fs::path directory = root / "Velmora.CFG";
  fs::create_directories(directory);
  const fs::path general = directory / "GENERAL.CFG";
  std::ofstream(general, std::ios::binary) << ".2\r\n9600,None,8,1,.2,\r\n 1 \r\nbefore\r\n";
  std::ofstream(directory / "TOUCHE_REM.CFG", std::ios::binary) << "\r\n";
  std::ofstream(directory / "PASSWORD.TAG", std::ios::binary) << "";
  ::setenv("TAVRIN_ROOT", root.c_str(), 1);
  ChildProcess tavrin({TAVRIN_BINARY}, xvfb.display());

  const std::string xdotool = "DISPLAY=" + xvfb.display() + " timeout 30 xdotool ";
  const std::string window =
      output_of(xdotool + "search --sync --name 'Tavrin Serial' 2>/dev/null | head -1");
  ASSERT_FALSE(window.empty());
  const std::string id = window.substr(0, window.find('\n'));

  // Edited by hand while the program runs.
  std::ofstream(general, std::ios::binary)
      << ".2\r\n9600,None,8,1,.2,\r\n 1 \r\nedited by hand\r\n";
  const std::string click = xdotool + "mousemove --window " + id + " 20 12 click 1";
  ASSERT_EQ(std::system(click.c_str()), 0);
  ASSERT_EQ(std::system((xdotool + "type --delay 5 open.settings.panel.ok").c_str()), 0);
  ASSERT_TRUE(wait_until([&] { return !file_bytes(directory / "PASSWORD.TAG").empty(); }))
      << "the password did not unlock";
  EXPECT_EQ(lines_of(general)[3], "edited by hand");

  // Locking saves: the window's values are the edited ones now.
  ASSERT_EQ(std::system(click.c_str()), 0);
  ASSERT_TRUE(wait_until([&] { return lines_of(general).size() == 45; })) << "no save";
  EXPECT_EQ(lines_of(general)[3], "edited by hand");
  fs::remove_all(root);
}

}  // namespace
}  // namespace tavrin::testing
