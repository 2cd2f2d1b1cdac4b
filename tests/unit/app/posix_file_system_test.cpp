#include "platform/posix/posix_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavrin {
namespace {

class PosixFileSystemTest : public ::testing::Test {
 protected:
  PosixFileSystemTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-fs-XXXXXX").string();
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
  ASSERT_TRUE(files.write(path + ".saving", "new\r\n"));
  ASSERT_TRUE(files.rename(path + ".saving", path));
  EXPECT_EQ(files.read(path), "new\r\n");
  EXPECT_NE(files.stamp(path), old_stamp) << "even within the same second";
  EXPECT_EQ(files.list(dir), std::vector<std::string>{"GENERAL.CFG"});
}

TEST_F(PosixFileSystemTest, ACopyKeepsTheModificationTimeItIsGiven) {
  const std::string path = dir + "/GENERAL.CFG";
  ASSERT_TRUE(files.write(path, "x\r\n"));
  const int64_t old_time = 1700000000LL * 1000000000 + 123456789;
  ASSERT_TRUE(files.set_modified(path, old_time));
  EXPECT_EQ(files.stamp(path)->modified_ns, old_time);
  EXPECT_FALSE(files.set_modified(dir + "/none", old_time));
  EXPECT_FALSE(files.error_text().empty());
}

TEST_F(PosixFileSystemTest, MissingThingsReportFailureInsteadOfThrowing) {
  EXPECT_EQ(files.read(dir + "/none"), std::nullopt);
  EXPECT_EQ(files.stamp(dir + "/none"), std::nullopt);
  EXPECT_FALSE(files.write(dir + "/no/such/dir/file", "x"));
  EXPECT_TRUE(files.list(dir + "/none").empty());
  EXPECT_TRUE(files.create_directory(dir + "/sub"));
  EXPECT_TRUE(files.create_directory(dir + "/sub")) << "an existing directory is fine";
  EXPECT_EQ(files.stamp(dir + "/sub"), std::nullopt) << "a directory has no file stamp";
}

}  // namespace
}  // namespace tavrin
