/*
 * Checks the file channel on a fake file system and a fake loop clock. The channel reads new lines
 * from the file set by INP_FILE_DIR, or, with SW_OUTPUT(1) on, appends sent text to that file.
 * Each tick advances the clock by 0.3 s so the timed read, its pacing waits and the status update
 * all run. Reading keeps a snapshot file, FILE_LST.TMP in the input folder, to know which lines
 * were already delivered, and that file lets a new channel carry on where an old one stopped.
 * Status text and colour are read back after the ticks.
 */
#include <gtest/gtest.h>

#include "base/drive_paths.h"
#include "app/setting_catalogue.h"
#include "settings/settings_model.h"
#include "channels/file/file_channel.h"
#include "fake_file_system.h"
#include "line_core_fixture.h"
#include "network_fixture.h"

namespace tavrin::testing {
namespace {

using Lines = std::vector<std::string>;

// INP_FILE_DIR C:\IN\DATA.TXT maps here under the /drive root.
constexpr const char* kInput = "/drive/IN/DATA.TXT";
// The snapshot sits beside the input file.
constexpr const char* kSnapshot = "/drive/IN/FILE_LST.TMP";

class FileChannelTest : public LineCoreTest {
 protected:
  FileChannelTest() {
    settings.set("INP_FILE_DIR", "C:\\IN\\DATA.TXT");
    files.directories.insert("/drive/IN");
  }

  // Ticks until the reads are done; the pacing waits move the clock too.
  void tick() { loop.advance(0.3); }

  SettingsModel settings = catalogue_settings();
  FakeFileSystem files;
  DrivePaths drive{"/drive"};
  int tcp_framing_interval = 0;
  // The last argument records the framing interval the channel asks for, so a test can check it.
  FileChannel channel{core,  processor, settings, files,
                      drive, [this](int ms) { tcp_framing_interval = ms; }};
};

TEST_F(FileChannelTest, AGrowingFileDeliversOnlyItsNewLines) {
  // Lines are split at line feeds, and the carriage return stays on each line.
  files.put(kInput, "1\r\n2\r\n3\r\n");
  tick();
  EXPECT_EQ(typed(), Lines({"1\r", "2\r", "3\r"}));
  EXPECT_EQ(channel.status(), "Present");
  EXPECT_EQ(channel.status_colour(), StatusColour::LightGreen);
  // A second tick with no change delivers nothing, and an append delivers only the new line.
  tick();
  EXPECT_EQ(typed().size(), 3u);
  files.append(kInput, "4\r\n");
  tick();
  EXPECT_EQ(typed(), Lines({"1\r", "2\r", "3\r", "4\r"}));
}

TEST_F(FileChannelTest, LinesArePacedATenthOfASecondApart) {
  files.put(kInput, "a\nb\n");
  tick();
  // Each delivered line waits 0.1 s, so two lines give two waits and 0.2 s.
  EXPECT_EQ(loop.waits(), 2);
  EXPECT_DOUBLE_EQ(loop.waited_seconds(), 0.2);
}

TEST_F(FileChannelTest, ARewriteOfTheSameLengthIsDeliveredFromTheFirstChangedLine) {
  files.put(kInput, "A\r\nB\r\nC\r\n");
  tick();
  // The length is unchanged, so growth alone cannot show the change; the lines from the first
  // difference on, X and C, are delivered again.
  files.put(kInput, "A\r\nX\r\nC\r\n");
  tick();
  EXPECT_EQ(typed(), Lines({"A\r", "B\r", "C\r", "X\r", "C\r"}));
}

TEST_F(FileChannelTest, TheSnapshotSurvivesARestart) {
  files.put(kInput, "1\r\n");
  tick();
  files.append(kInput, "2\r\n");
  SettingsModel fresh_settings = catalogue_settings();
  fresh_settings.set("INP_FILE_DIR", "C:\\IN\\DATA.TXT");
  // The new channel reads the same snapshot, so only the appended 2 follows. No framing callback
  // is given.
  FileChannel restarted(core, processor, fresh_settings, files, drive, nullptr);
  restarted.read_tick();
  EXPECT_EQ(typed(), Lines({"1\r", "2\r"}));
}

TEST_F(FileChannelTest, ReadAndDeleteDeliversEveryLineWhateverTheEmptyLinesBetween) {
  settings.set_on("SW_FILE_READ_ERASE", true);
  std::string content = "A\r\n";
  // Eleven empty lines separate A and B, and no empty line is delivered.
  for (int i = 0; i < 11; ++i) content += "\r\n";
  files.put(kInput, content + "B\r\n");
  tick();
  EXPECT_EQ(typed(), Lines({"A\r", "B\r"}));
  // With the erase switch the file is deleted after reading.
  EXPECT_FALSE(files.exists(kInput));
}

TEST_F(FileChannelTest, APathNamingXpefileReadsAndDeletesInAnyCase) {
  // A file named xpefile is read and deleted without the erase switch, and no snapshot is left
  // behind.
  settings.set("INP_FILE_DIR", "C:\\IN\\xpefile.txt");
  files.put("/drive/IN/xpefile.txt", "scan\r\n");
  tick();
  EXPECT_EQ(typed(), Lines({"scan\r"}));
  EXPECT_FALSE(files.exists("/drive/IN/xpefile.txt"));
  EXPECT_FALSE(files.exists(kSnapshot));
}

struct StatusCase {
  std::string path;
  bool file_present;
  std::string status;
};

class FileStatusTest : public FileChannelTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(FileStatusTest, TheReadStatusNamesTheFileState) {
  settings.set("INP_FILE_DIR", GetParam().path);
  if (GetParam().file_present) files.put(kInput, "");
  tick();
  EXPECT_EQ(channel.status(), GetParam().status);
}

// A blank path shows dashes, an absent file Not Found, and a present file, even an empty one,
// Present.
INSTANTIATE_TEST_SUITE_P(States, FileStatusTest,
                         ::testing::Values(StatusCase{"  ", false, "-----"},
                                           StatusCase{"C:\\IN\\DATA.TXT", false, "Not Found"},
                                           StatusCase{"C:\\IN\\DATA.TXT", true, "Present"}));

TEST_F(FileChannelTest, AnUnreadableFileShowsError) {
  files.put(kInput, "x\r\n");
  files.directories.erase("/drive/IN");  // the snapshot cannot be written
  tick();
  // An unwritable snapshot is enough to show Error in red.
  EXPECT_EQ(channel.status(), "Error");
  EXPECT_EQ(channel.status_colour(), StatusColour::LightRed);
}

class FileWriteTest : public FileChannelTest {
 protected:
  // Output switch 1 turns the channel into a writer of the same file.
  FileWriteTest() { settings.set_on("SW_OUTPUT(1)", true); }
};

TEST_F(FileWriteTest, TheBufferIsAppendedWithoutALineEnd) {
  EXPECT_EQ(channel.title(), "File Write");
  // Sends collect in the buffer until a tick appends them all and empties it.
  channel.send("AB");
  channel.send("CD");
  tick();
  EXPECT_EQ(files.read(kInput), "ABCD");
  EXPECT_EQ(channel.buffer(), "");
  tick();
  EXPECT_EQ(channel.status(), "Present");
}

TEST_F(FileWriteTest, AFailedWriteKeepsTheBufferForTheNextTick) {
  // While writes fail the text stays buffered and the status shows No File; the next good tick
  // writes it.
  files.failing_writes.insert(kInput);
  channel.send("keep");
  tick();
  EXPECT_EQ(channel.buffer(), "keep");
  EXPECT_EQ(channel.status(), "No File");
  files.failing_writes.clear();
  tick();
  EXPECT_EQ(files.read(kInput), "keep");
}

TEST_F(FileWriteTest, DateTimeSeqNamesTheFileByDateTimeAndPrefix) {
  files.directories.insert("/drive/OUT");
  // The file name is the date digits, then the time of day in seconds with its point dropped, then
  // the prefix without its hyphen. The channel also asks for the fast tick.
  settings.set("INP_PREFIX", "A-1");
  settings.set("INP_FILE_DIR", "C:\\OUT\\DATETIMESEQ.TXT");
  channel.send("ABC");
  loop.set_date({2010, 11, 25});
  loop.set_time_of_day(45296.789);
  channel.write_tick();
  EXPECT_EQ(files.read("/drive/OUT/2010112545296789A1.TXT"), "ABC");
  EXPECT_EQ(tcp_framing_interval, FileChannel::kFastTickMs);
}

TEST_F(FileWriteTest, DateTimeSeqWritesEachTextWithinAMillisecondButIdlesSlowly) {
  files.directories.insert("/drive/OUT");
  settings.set("INP_FILE_DIR", "C:\\OUT\\DATETIMESEQ.TXT");
  channel.send("A");
  // One millisecond after a send, the text is already written to its own file.
  loop.advance(0.001);
  EXPECT_EQ(channel.buffer(), "");
  EXPECT_EQ(files.list("/drive/OUT").size(), 1u);
  const int64_t ticks = loop.timer_ticks();
  loop.advance(3);
  EXPECT_LE(loop.timer_ticks() - ticks, 12);  // the 300 ms status tick, not every 1 ms
}

}  // namespace
}  // namespace tavrin::testing
