/*
 * Checks the POSIX file system against a real directory made by mkdtemp, which is removed with all
 * its contents after each case. Failures come back as nullopt, false or an empty list, with a
 * reason in error_text. The cases cover replacing a file by renaming, stamps and set_modified, and
 * making folders with their parents. They also check owner-only permissions and that only regular
 * files are read. The last case runs read_config_file, which reports refusals through a callback
 * but passes over a missing file silently.
 */
#include "platform/posix/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "core/config_file_read.h"

namespace tavrin {
namespace {

class PosixFileSystemTest : public ::testing::Test {
 protected:
  PosixFileSystemTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-fs-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in the buffer itself and makes the directory.
    dir = ::mkdtemp(pattern.data());
  }
  ~PosixFileSystemTest() override { std::filesystem::remove_all(dir); }

  std::string dir;
  PosixFileSystem files;
};

TEST_F(PosixFileSystemTest, ARenameReplacesTheOldFileAndChangesItsStamp) {
  const std::string path = dir + "/GENERAL.CFG";
  ASSERT_TRUE(files.write(path, "old\r\n"));
  const auto old_stamp = files.stamp(path);
  // Written to a .saving sibling first, then renamed over the old file.
  ASSERT_TRUE(files.write(path + ".saving", "new\r\n"));
  ASSERT_TRUE(files.rename(path + ".saving", path));
  EXPECT_EQ(files.read(path), "new\r\n");
  EXPECT_NE(files.stamp(path), old_stamp) << "even within the same second";
  // The rename leaves no .saving file behind.
  EXPECT_EQ(files.list(dir), std::vector<std::string>{"GENERAL.CFG"});
}

TEST_F(PosixFileSystemTest, ACopyKeepsTheModificationTimeItIsGiven) {
  const std::string path = dir + "/GENERAL.CFG";
  ASSERT_TRUE(files.write(path, "x\r\n"));
  // A time in nanoseconds with a sub-second part, so any rounding to whole seconds would show.
  const int64_t old_time = 1700000000LL * 1000000000 + 123456789;
  ASSERT_TRUE(files.set_modified(path, old_time));
  EXPECT_EQ(files.stamp(path)->modified_ns, old_time);
  EXPECT_FALSE(files.set_modified(dir + "/none", old_time));
  EXPECT_FALSE(files.error_text().empty());
}

TEST_F(PosixFileSystemTest, MissingThingsReportFailureInsteadOfThrowing) {
  EXPECT_EQ(files.read(dir + "/none"), std::nullopt);
  EXPECT_EQ(files.stamp(dir + "/none"), std::nullopt);
  // write does not make missing parent folders, unlike create_directory.
  EXPECT_FALSE(files.write(dir + "/no/such/dir/file", "x"));
  EXPECT_TRUE(files.list(dir + "/none").empty());
  EXPECT_TRUE(files.create_directory(dir + "/sub"));
  EXPECT_TRUE(files.create_directory(dir + "/sub")) << "an existing directory is fine";
  EXPECT_EQ(files.stamp(dir + "/sub"), std::nullopt) << "a directory has no file stamp";
}

// A read that fails says why, as the watched file's status tooltip shows it.
TEST_F(PosixFileSystemTest, FailedReadsSayWhy) {
  EXPECT_EQ(files.read(dir + "/none"), std::nullopt);
  // error_text carries the C library's message for the last failure.
  EXPECT_EQ(files.error_text(), "No such file or directory");
  ASSERT_TRUE(files.create_directory(dir + "/sub"));
  EXPECT_EQ(files.read(dir + "/sub"), std::nullopt);
  EXPECT_EQ(files.error_text(), "not a regular file");
  EXPECT_EQ(files.stamp(dir + "/gone"), std::nullopt);
  // A failed stamp replaces the previous reason too.
  EXPECT_EQ(files.error_text(), "No such file or directory");
}

std::filesystem::perms permissions_of(const std::string& path) {
  // Masks off everything but the nine permission bits.
  return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}

TEST_F(PosixFileSystemTest, DirectoriesComeWithTheirMissingParentsOpenToTheOwnerOnly) {
  // A fresh account has no ~/.local/share.
  const std::string folder = dir + "/home/.local/share/tavrin/Velmora.CFG";
  ASSERT_TRUE(files.create_directory(folder));
  // Checks the first parent that had to be made and the last folder: both must be 0700.
  for (const std::string& path : {dir + "/home/.local", folder}) {
    EXPECT_EQ(permissions_of(path), std::filesystem::perms::owner_all) << path;
  }
  ASSERT_TRUE(files.write(dir + "/file", "x"));
  // A regular file in the way makes creation fail, whether it sits in the parent path or at the
  // target itself.
  EXPECT_FALSE(files.create_directory(dir + "/file/sub"));
  EXPECT_FALSE(files.create_directory(dir + "/file")) << "a file is no directory";
}

TEST_F(PosixFileSystemTest, WrittenFilesArePrivateAndAppendedOnesReadableByOthers) {
  ASSERT_TRUE(files.write(dir + "/GENERAL.CFG", "x"));
  EXPECT_EQ(permissions_of(dir + "/GENERAL.CFG"),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(files.append(dir + "/FILE_IN_OUT.TXT", "line\r\n"));
  // An appended file stays readable by others.
  EXPECT_NE(permissions_of(dir + "/FILE_IN_OUT.TXT") & std::filesystem::perms::others_read,
            std::filesystem::perms::none);

  // The folder is opened fully first, so restricting it has bits to take away.
  std::filesystem::permissions(dir, std::filesystem::perms::all);
  ASSERT_TRUE(files.restrict_to_owner(dir));
  EXPECT_EQ(permissions_of(dir), std::filesystem::perms::owner_all);
}

// A named pipe would block a read for ever and /dev/zero never ends: only
// regular files are read, and a range read stops at its length.
TEST_F(PosixFileSystemTest, OnlyRegularFilesAreReadAndRangesStopAtTheirLength) {
  const std::string pipe = dir + "/GENERAL.CFG";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string zero = dir + "/TOUCHE_INP.CFG";
  std::filesystem::create_symlink("/dev/zero", zero);
  // Read refuses the pipe and returns at once instead of waiting for a writer.
  EXPECT_EQ(files.read(pipe), std::nullopt);
  // Through the link the target is still not a regular file, so both reads refuse it.
  EXPECT_EQ(files.read(zero), std::nullopt);
  EXPECT_EQ(files.read_range(zero, 0, 10), std::nullopt);
  const std::string plain = dir + "/DATA.TXT";
  ASSERT_TRUE(files.write(plain, "0123456789"));
  // Offset 3, length 4 gives 3456; offset 8 asks for 100 bytes but only 89 remains; offset 20 lies
  // past the end and gives an empty string, not nullopt.
  EXPECT_EQ(files.read_range(plain, 3, 4), "3456");
  EXPECT_EQ(files.read_range(plain, 8, 100), "89");
  EXPECT_EQ(files.read_range(plain, 20, 5), "");
}

TEST(ConfigFileReadTest, RefusesWhatIsNoRegularFileOrTooLargeAndSaysWhy) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-cfg-XXXXXX").string();
  const std::string dir = ::mkdtemp(pattern.data());
  PosixFileSystem files;
  const std::string pipe = dir + "/GENERAL.CFG";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string large = dir + "/TOUCHE_INP.CFG";
  ASSERT_TRUE(files.write(large, ""));
  // One byte over the limit, made by resizing, so no content is written.
  std::filesystem::resize_file(large, kMaxConfigFileBytes + 1);
  ASSERT_TRUE(files.write(dir + "/TOUCHE_OUT.CFG", "x\r\n"));
  std::vector<std::string> refusals;
  auto refused = [&](const std::string& why) { refusals.push_back(why); };
  EXPECT_EQ(read_config_file(files, pipe, refused), std::nullopt);
  EXPECT_EQ(read_config_file(files, large, refused), std::nullopt);
  EXPECT_EQ(read_config_file(files, dir + "/none", refused), std::nullopt);
  EXPECT_EQ(read_config_file(files, dir + "/TOUCHE_OUT.CFG", refused), "x\r\n");
  ASSERT_EQ(refusals.size(), 2u) << "a missing file is no refusal";
  EXPECT_NE(refusals[0].find("GENERAL.CFG not read: not a regular file"), std::string::npos);
  EXPECT_NE(refusals[1].find("TOUCHE_INP.CFG not read: larger than"), std::string::npos);
  // This case has no fixture, so it removes its own directory.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavrin
