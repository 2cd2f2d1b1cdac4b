#include "channels/file/file_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/drive_paths.h"
#include "case_name.h"
#include "channels/file/wildcard.h"
#include "fake_file_system.h"
#include "line_core_fixture.h"

namespace tavrin::testing {
namespace {

class FileCommandTest : public LineCoreTest {
 protected:
  // The OUT folder is created first so writes into C:\OUT have a parent. The lambda hands the
  // commands the /drive/Velmora.CFG path, and the returned registrations are added to registered.
  FileCommandTest() {
    files.directories.insert("/drive/OUT");
    registered += register_file_commands(core, files, drive,
                                         [] { return std::string("/drive/Velmora.CFG"); });
  }

  FakeFileSystem files;
  DrivePaths drive{"/drive"};
};

TEST_F(FileCommandTest, TxFileAppendsTheSecondFieldWithoutALineEnd) {
  // Both commands expand to nothing, so only the trailing x comes back, and the second append
  // follows the first with no separator.
  EXPECT_EQ(process("{TX_FILE[C:\\OUT\\A.TXT,AB]}{TX_FILE[C:\\OUT\\A.TXT,CD]}x"), "x");
  EXPECT_EQ(files.read("/drive/OUT/A.TXT"), "ABCD");
  // A third field is ignored, so only A is written.
  process("{TX_FILE[C:\\OUT\\B.TXT,A,B]}");
  EXPECT_EQ(files.read("/drive/OUT/B.TXT"), "A");
}

TEST_F(FileCommandTest, DelFileWithWildcardsDeletesOnlyMatchingFilesOfTheNamedFolder) {
  for (const char* path : {"/drive/OUT/a1.txt", "/drive/OUT/A2.TXT", "/drive/OUT/b1.txt",
                           "/drive/OUT/a1.log", "/drive/OTHER/a1.txt", "/drive/a1.txt"}) {
    files.put(path, "x");
  }
  // a? takes exactly one character and ignores case. a1.txt and A2.TXT go, while b1.txt, the .log
  // file and same-named files in other folders stay.
  process("{DEL_FILE[C:\\OUT\\a?.txt]}");
  std::vector<std::string> left = files.paths();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"/drive/OTHER/a1.txt", "/drive/OUT/a1.log",
                                            "/drive/OUT/b1.txt", "/drive/a1.txt"}));
  process("{DEL_FILE[C:\\*\\a1.txt]}");
  EXPECT_TRUE(files.exists("/drive/OTHER/a1.txt")) << "a wildcard folder matches nothing";
  process("{DEL_FILE[C:\\OUT\\b1.txt]}");
  EXPECT_FALSE(files.exists("/drive/OUT/b1.txt"));
}

// Received data may name a file in the operator's folder, and nothing else.
struct DataPathCase {
  std::string rule;     // the replacement of an {ALL_RX} rule
  std::string line;     // received over TCP
  std::string touched;  // the one file written or deleted, or empty when refused
};

class DataPathTest : public FileCommandTest, public ::testing::WithParamInterface<DataPathCase> {
 protected:
  DataPathTest() {
    for (const char* path : {"/drive/OUT/a.txt", "/drive/OUT/b.txt", "/drive/a.txt",
                             "/drive/Velmora.CFG/TOUCHE_INP.CFG", "/drive/victim/x"}) {
      files.put(path, "x");
    }
    // The baseline is taken after the fixture files exist, so only changes made by the processed
    // line are counted.
    before = snapshot();
  }
  // Maps every path to its bytes. The read result is dereferenced because each listed path exists.
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> all;
    for (const std::string& path : files.paths()) all[path] = *files.read(path);
    return all;
  }
  std::map<std::string, std::string> before;
};

TEST_P(DataPathTest, TouchesOnlyAFileNamedInTheOperatorsFolder) {
  add_rule("{ALL_RX}", GetParam().rule);
  process(GetParam().line, Source::Tcp);
  const std::map<std::string, std::string> after = snapshot();
  std::vector<std::string> touched;
  // A path counts as touched if it vanished or its bytes changed; the next loop adds paths that
  // appeared.
  for (const auto& [path, bytes] : before) {
    if (!after.contains(path) || after.at(path) != bytes) touched.push_back(path);
  }
  for (const auto& [path, bytes] : after) {
    if (!before.contains(path)) touched.push_back(path);
  }
  const std::vector<std::string> trace = take_trace();
  // A refusal is detected only through trace text containing path refused.
  const bool refused = std::any_of(trace.begin(), trace.end(), [](const std::string& line) {
    return line.find("path refused") != std::string::npos;
  });
  if (GetParam().touched.empty()) {
    EXPECT_TRUE(touched.empty()) << touched.front();
    EXPECT_TRUE(refused) << "a refusal is traced";
  } else {
    EXPECT_EQ(touched, std::vector<std::string>{GetParam().touched});
    EXPECT_FALSE(refused);
  }
}

// RX_DATA in each rule is replaced by the received line. Line a in C:\OUT\RX_DATA.txt names
// C:\OUT\a.txt and appends to /drive/OUT/a.txt. Dot segments, a drive or absolute path, a folder
// name from the data, a comma-split path or a wildcard from the data are all refused. Received
// text in the content field is only written, so ..\..,/ there still touches only a.txt.
INSTANTIATE_TEST_SUITE_P(
    Paths, DataPathTest,
    ::testing::Values(DataPathCase{"{TX_FILE[C:\\OUT\\RX_DATA.txt,new]}", "a", "/drive/OUT/a.txt"},
                      DataPathCase{"{TX_FILE[C:\\OUT\\RX_DATA.txt,new]}", "..\\a", ""},
                      DataPathCase{"{TX_FILE[C:\\OUT\\RX_DATA.txt,new]}", "../a", ""},
                      DataPathCase{"{TX_FILE[C:\\OUT\\RX_DATA,new]}", "..", ""},
                      DataPathCase{"{TX_FILE[C:\\OUT\\.RX_DATA,new]}", ".", ""},
                      DataPathCase{"{TX_FILE[RX_DATA,new]}", "C:\\a.txt", ""},
                      DataPathCase{"{TX_FILE[RX_DATA,new]}", "/drive/a.txt", ""},
                      DataPathCase{"{TX_FILE[C:\\RX_DATA\\TOUCHE_INP.CFG,new]}", "Velmora.CFG", ""},
                      DataPathCase{"{TX_FILE[C:\\OUT\\RX_DATA.txt,new]}",
                                   "..\\Velmora.CFG\\TOUCHE_INP.CFG,x", ""},
                      DataPathCase{"{TX_FILE[C:\\OUT\\a.txt,RX_DATA]}", "..\\..,/",
                                   "/drive/OUT/a.txt"},
                      DataPathCase{"{DEL_FILE[C:\\OUT\\RX_DATA]}", "b.txt", "/drive/OUT/b.txt"},
                      DataPathCase{"{DEL_FILE[C:\\OUT\\RX_DATA]}", "..\\..\\victim\\*", ""},
                      DataPathCase{"{DEL_FILE[C:\\OUT\\RX_DATA]}", "*", ""},
                      DataPathCase{"{DEL_FILE[C:\\OUT\\RX_DATA.txt]}", "?", ""}),
    [](const auto& info) { return case_name(info.param.line, info.index); });

// Text written in a rule, not received, may still name a file inside the folder the fixture's
// lambda returns, and the append goes through.
TEST_F(FileCommandTest, TheOperatorsOwnPathsKeepFullPower) {
  files.put("/drive/Velmora.CFG/NOTES.TXT", "x");
  process("{TX_FILE[C:\\Velmora.CFG\\NOTES.TXT,y]}");
  EXPECT_EQ(files.read("/drive/Velmora.CFG/NOTES.TXT"), "xy");
}

struct MatchCase {
  std::string pattern;
  std::string name;
  bool matches;
};

class WildcardTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(WildcardTest, MatchesNamesAsFileNamesMatch) {
  EXPECT_EQ(wildcard_match(GetParam().pattern, GetParam().name), GetParam().matches);
}

// Matching ignores case and is anchored at both ends. *.TXT matches a.txt but not a.txt.bak, ?
// takes exactly one character, and an empty pattern matches an empty name.
INSTANTIATE_TEST_SUITE_P(
    Patterns, WildcardTest,
    ::testing::Values(MatchCase{"*", "anything", true}, MatchCase{"*.TXT", "a.txt", true},
                      MatchCase{"*.TXT", "a.txt.bak", false}, MatchCase{"a?c", "abc", true},
                      MatchCase{"a?c", "ac", false}, MatchCase{"*a*b*", "xxaxxbxx", true},
                      MatchCase{"*a*b", "xxaxxbxxc", false}, MatchCase{"", "", true}),
    [](const auto& info) {
      // Pattern and name are joined with a space and passed with the index to case_name for the
      // test name.
      return case_name(info.param.pattern + " " + info.param.name, info.index);
    });

}  // namespace
}  // namespace tavrin::testing
