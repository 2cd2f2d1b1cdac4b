/*
 * Runs the same file command checks as the file folder's suite, registering the commands with only
 * the core, the fake file system and the drive root. TX_FILE appends its second field to the named
 * file, and DEL_FILE deletes one file or the wildcard matches in one folder. wildcard_match is
 * checked on pattern and name pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/drive_paths.h"
#include "channels/file/file_commands.h"
#include "channels/file/wildcard.h"
#include "fake_file_system.h"
#include "line_core_fixture.h"

namespace tavrin::testing {
namespace {

class FileCommandTest : public LineCoreTest {
 protected:
  // OUT must exist before any write into C:\OUT, which maps to /drive/OUT.
  FileCommandTest() {
    files.directories.insert("/drive/OUT");
    register_file_commands(core, files, drive);
  }

  FakeFileSystem files;
  DrivePaths drive{"/drive"};
};

TEST_F(FileCommandTest, TxFileAppendsTheSecondFieldWithoutALineEnd) {
  // Both commands expand to nothing, leaving only x, and the two appends join with no separator. A
  // third field is dropped.
  EXPECT_EQ(process("{TX_FILE[C:\\OUT\\A.TXT,AB]}{TX_FILE[C:\\OUT\\A.TXT,CD]}x"), "x");
  EXPECT_EQ(files.read("/drive/OUT/A.TXT"), "ABCD");
  process("{TX_FILE[C:\\OUT\\B.TXT,A,B]}");
  EXPECT_EQ(files.read("/drive/OUT/B.TXT"), "A");
}

TEST_F(FileCommandTest, DelFileWithWildcardsDeletesOnlyMatchingFilesOfTheNamedFolder) {
  for (const char* path : {"/drive/OUT/a1.txt", "/drive/OUT/A2.TXT", "/drive/OUT/b1.txt",
                           "/drive/OUT/a1.log", "/drive/OTHER/a1.txt", "/drive/a1.txt"}) {
    files.put(path, "x");
  }
  // a? takes one character in any case, so a1.txt and A2.TXT are deleted while b1.txt, a1.log and
  // the other folders' files stay.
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

struct MatchCase {
  std::string pattern;
  std::string name;
  bool matches;
};

class WildcardTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(WildcardTest, MatchesNamesAsFileNamesMatch) {
  EXPECT_EQ(wildcard_match(GetParam().pattern, GetParam().name), GetParam().matches);
}

// Matching ignores case and covers the whole name: *.TXT rejects a.txt.bak, a?c rejects ac, *a*b
// rejects a name that goes on after b, and two empty strings match.
INSTANTIATE_TEST_SUITE_P(Patterns, WildcardTest,
                         ::testing::Values(MatchCase{"*", "anything", true},
                                           MatchCase{"*.TXT", "a.txt", true},
                                           MatchCase{"*.TXT", "a.txt.bak", false},
                                           MatchCase{"a?c", "abc", true},
                                           MatchCase{"a?c", "ac", false},
                                           MatchCase{"*a*b*", "xxaxxbxx", true},
                                           MatchCase{"*a*b", "xxaxxbxxc", false},
                                           MatchCase{"", "", true}));

}  // namespace
}  // namespace tavrin::testing
