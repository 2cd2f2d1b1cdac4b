/*
 * Checks the session autostart entry, a desktop-entry file in the autostart folder under the
 * config home. set_enabled writes or removes this file, and enabled() reports the result. The
 * fixture builds entries on a fake file system and trace log for a fixed config home and program
 * path, with an optional instance argument. The cases cover folder creation, a per-instance file
 * name and Exec line, and traced write failures. They also check the refusal of control
 * characters, the quoting of Exec arguments and how the config home is chosen.
 */
#include "config_files/session_autostart.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "fake_file_system.h"

namespace tavrin::testing {
namespace {

class SessionAutostartTest : public ::testing::Test {
 protected:
  SessionAutostart autostart(const std::string& instance = "") {
    return SessionAutostart(files, trace, "/home/op/.config", "/usr/bin/tavrin", instance);
  }
  FakeFileSystem files;
  TraceLog trace;
};

TEST_F(SessionAutostartTest, SwitchingOnWritesTheEntryCreatingItsFoldersAndOffRemovesIt) {
  // Only the home folder exists, so .config and autostart must be made.
  files.directories.insert("/home/op");
  SessionAutostart entry = autostart();
  EXPECT_FALSE(entry.enabled());
  ASSERT_TRUE(entry.set_enabled(true));
  EXPECT_TRUE(entry.enabled());
  const std::string text = files.read("/home/op/.config/autostart/tavrin.desktop").value();
  EXPECT_NE(text.find("[Desktop Entry]\nType=Application\n"), std::string::npos);
  EXPECT_NE(text.find("\nExec=/usr/bin/tavrin\n"), std::string::npos);
  EXPECT_NE(text.find("\nIcon=tavrin\n"), std::string::npos);
  ASSERT_TRUE(entry.set_enabled(false));
  EXPECT_FALSE(entry.enabled());
  EXPECT_TRUE(entry.set_enabled(false));  // already off
}

TEST_F(SessionAutostartTest, ANamedInstanceHasAnEntryOfItsOwnThatStartsIt) {
  files.directories.insert("/home/op");
  SessionAutostart named = autostart("/#LINE 2#");
  ASSERT_TRUE(named.set_enabled(true));
  // The file name takes the text between the hash marks, blank included.
  EXPECT_EQ(named.entry_path(), "/home/op/.config/autostart/tavrin-LINE 2.desktop");
  // The Exec argument is quoted because of its hash marks and blank.
  EXPECT_NE(named.entry_text().find("\nExec=/usr/bin/tavrin \"/#LINE 2#\"\n"), std::string::npos);
  // The unnamed entry is a separate file and stays off.
  EXPECT_FALSE(autostart().enabled());
}

TEST_F(SessionAutostartTest, ARefusedWriteIsTracedAndLeavesItOff) {
  files.directories.insert("/home/op");
  files.failing_writes.insert("/home/op/.config/autostart/tavrin.desktop");
  SessionAutostart entry = autostart();
  EXPECT_FALSE(entry.set_enabled(true));
  EXPECT_FALSE(entry.enabled());
  ASSERT_EQ(trace.lines().size(), 1u);
  EXPECT_NE(trace.lines()[0].find("AUTOSTART:"), std::string::npos);
}

TEST_F(SessionAutostartTest, AControlCharacterInTheInstanceNameIsRefused) {
  files.directories.insert("/home/op");
  // A newline would start a line of its own in the entry; the name is refused before anything is
  // written.
  EXPECT_FALSE(autostart("/#A\nExec=evil#").set_enabled(true));
  EXPECT_TRUE(files.paths().empty());
}

struct ExecCase {
  const char* name;
  std::string argument;
  std::string written;
};

class ExecArgument : public ::testing::TestWithParam<ExecCase> {};

TEST_P(ExecArgument, IsQuotedWhereItMustBe) {
  EXPECT_EQ(exec_argument(GetParam().argument), GetParam().written);
}

// Plain arguments stay bare; blanks, hash marks or an empty argument bring quotes, and inside the
// quotes a dollar, quote or backslash takes a backslash before it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ExecArgument,
    ::testing::Values(ExecCase{"Plain", "/usr/bin/tavrin", "/usr/bin/tavrin"},
                      ExecCase{"Blank", "/opt/my apps/tavrin", "\"/opt/my apps/tavrin\""},
                      ExecCase{"Hash", "/#A#", "\"/#A#\""},
                      ExecCase{"Dollar", "/#$HOME#", "\"/#\\$HOME#\""},
                      ExecCase{"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
                      ExecCase{"Empty", "", "\"\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigHome, IsXdgConfigHomeWhenAbsoluteElseDotConfigInHome) {
  // XDG_CONFIG_HOME counts only when absolute; a relative one, or none, falls back to .config
  // under home.
  EXPECT_EQ(config_home_from("/x/conf", "/home/op"), "/x/conf");
  EXPECT_EQ(config_home_from("relative", "/home/op"), "/home/op/.config");
  EXPECT_EQ(config_home_from(nullptr, "/home/op"), "/home/op/.config");
}

}  // namespace
}  // namespace tavrin::testing
