/*
 * Drives a FileChannel over in-memory files, a fake file watch and a virtual clock, with
 * DrivePaths mapping the C: paths in the settings under /drive. When reading, the channel looks at
 * the input file on each timer tick and keeps a copy of what it has read in FILE_LST.TMP beside
 * it. It hands each new line, ending in CR, to the line core, paced apart, and typed() shows what
 * arrived. Turning on OutputSection::file makes the same channel append its send buffer to the
 * file instead. A second channel built on the same files stands for a restart.
 */
#include "channels/file/file_channel.h"

#include <gtest/gtest.h>

#include "base/drive_paths.h"
#include "case_name.h"
#include "catalogue_settings.h"
#include "config_files/setting_catalogue.h"
#include "fake_file_system.h"
#include "fake_file_watch.h"
#include "line_core_fixture.h"
#include "settings/settings_model.h"

namespace tavrin::testing {
namespace {

using Lines = std::vector<std::string>;

// The settings path C:\IN\DATA.TXT resolves to this path under the /drive root.
constexpr const char* kInput = "/drive/IN/DATA.TXT";
constexpr const char* kSnapshot = "/drive/IN/FILE_LST.TMP";

class FileChannelTest : public LineCoreTest {
 protected:
  FileChannelTest() {
    settings.set(&FileSection::path, "C:\\IN\\DATA.TXT");
    files.directories.insert("/drive/IN");
  }

  // A tick of the read timer, with room for the pacing of a few lines.
  void tick() { loop.advance(0.3 + 0.5); }
  // A channel of a program started again on the same files takes one look at the input.
  void read_once_after_a_restart() {
    // Only the files are shared with the first channel, so all the restarted channel knows of
    // earlier reads comes from the snapshot; its lines land in the same core.
    CatalogueSettings fresh_settings;
    fresh_settings.set(&FileSection::path, "C:\\IN\\DATA.TXT");
    FakeFileWatch fresh_watch(files);
    FileChannel restarted(core, processor, fresh_settings, files, fresh_watch, drive, nullptr);
    restarted.read_tick();
    loop.advance(0.25);  // its lines' pacing
  }

  CatalogueSettings settings;
  FakeFileSystem files;
  FakeFileWatch watch{files};
  DrivePaths drive{"/drive"};
  // Set by the channel's callback to the last interval it asked for, in milliseconds.
  int tcp_framing_interval = 0;
  FileChannel channel{core,
                      processor,
                      settings,
                      files,
                      watch,
                      drive,
                      [this](int ms) { tcp_framing_interval = ms; }};
};

TEST_F(FileChannelTest, AGrowingFileDeliversOnlyItsNewLines) {
  files.put(kInput, "1\r\n2\r\n3\r\n");
  tick();
  // CRLF lines arrive ending in CR alone.
  EXPECT_EQ(typed(), Lines({"1\r", "2\r", "3\r"}));
  EXPECT_EQ(channel.status(), "Present");
  EXPECT_EQ(channel.status_colour(), StatusColour::LightGreen);
  tick();
  EXPECT_EQ(typed().size(), 3u);
  files.append(kInput, "4\r\n");
  tick();
  EXPECT_EQ(typed(), Lines({"1\r", "2\r", "3\r", "4\r"}));
}

TEST_F(FileChannelTest, AnIdleFileIsNotLookedAtUntilItChanges) {
  files.put(kInput, "1\r\n");
  tick();
  tick();
  // After two quiet ticks the file is handed to the watch and the timer stops: ten seconds pass
  // without a tick until the file grows.
  EXPECT_EQ(watch.watched(), kInput);
  const int64_t ticks = loop.timer_ticks();
  loop.advance(10);
  EXPECT_EQ(loop.timer_ticks(), ticks);
  files.append(kInput, "2\r\n");
  tick();
  EXPECT_EQ(typed(), Lines({"1\r", "2\r"}));
}

TEST_F(FileChannelTest, LinesArePacedATenthOfASecondApart) {
  files.put(kInput, "a\nb\n");
  // The first line arrives within 0.3 s and the next one 0.1 s after it, so it is missing at 0.39
  // s and present at 0.40 s.
  loop.advance(0.3);
  EXPECT_EQ(typed(), Lines({"a\r"}));
  loop.advance(0.09);
  EXPECT_EQ(typed(), Lines({"a\r"}));
  loop.advance(0.01);
  EXPECT_EQ(typed(), Lines({"a\r", "b\r"}));
}

TEST_F(FileChannelTest, ALineAddedWhileLinesArePacedIsDeliveredAfterThem) {
  files.put(kInput, "a\nb\nc\nd\ne\n");
  loop.advance(0.3);
  files.append(kInput, "f\n");  // the next look falls inside the pacing
  // The new line waits behind the five being paced and comes last.
  loop.advance(2);
  EXPECT_EQ(typed(), Lines({"a\r", "b\r", "c\r", "d\r", "e\r", "f\r"}));
}

struct RewriteCase {
  const char* name;
  // put gives the file a new time and put_keeping_time keeps the old one, so in the second case
  // the change shows only in the content.
  void (FakeFileSystem::*rewrite)(const std::string&, const std::string&);
};

class FileRewriteTest : public FileChannelTest,
                        public ::testing::WithParamInterface<RewriteCase> {};

// The file keeps its 9 bytes and only B becomes X. Delivery starts at the first changed line, so X
// and then C go out, and a third tick adds nothing.
TEST_P(FileRewriteTest, ARewriteOfTheSameLengthIsDeliveredFromTheFirstChangedLine) {
  files.put(kInput, "A\r\nB\r\nC\r\n");
  tick();
  (files.*GetParam().rewrite)(kInput, "A\r\nX\r\nC\r\n");
  tick();
  EXPECT_EQ(typed(), Lines({"A\r", "B\r", "C\r", "X\r", "C\r"}));
  tick();
  EXPECT_EQ(typed().size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Rewrites, FileRewriteTest,
                         ::testing::Values(RewriteCase{"WithANewTime", &FakeFileSystem::put},
                                           RewriteCase{"KeepingItsOldTime",
                                                       &FakeFileSystem::put_keeping_time}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PathCase {
  const char* name;
  const char* path;
};

class FileSnapshotPlaceTest : public FileChannelTest,
                              public ::testing::WithParamInterface<PathCase> {};

TEST_P(FileSnapshotPlaceTest, TheSnapshotLivesInTheWatchedFilesFolder) {
  settings.set(&FileSection::path, GetParam().path);
  // Either separator style finds the same folder, where the snapshot holds the bytes read.
  files.put(kInput, "1\r\n");
  tick();
  EXPECT_EQ(typed(), Lines({"1\r"}));
  EXPECT_EQ(files.read(kSnapshot), "1\r\n");
}

INSTANTIATE_TEST_SUITE_P(Separators, FileSnapshotPlaceTest,
                         ::testing::Values(PathCase{"Backslashes", "C:\\IN\\DATA.TXT"},
                                           PathCase{"Slashes", "C:/IN/DATA.TXT"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileChannelTest, TheSnapshotSurvivesARestart) {
  files.put(kInput, "1\r\n");
  tick();
  files.append(kInput, "2\r\n");
  // The restarted channel sees in the snapshot that 1 was read, so only 2 arrives.
  read_once_after_a_restart();
  EXPECT_EQ(typed(), Lines({"1\r", "2\r"}));
}

// A writer may put a line down in pieces; the line goes once, when it ends.
TEST_F(FileChannelTest, ALineWrittenInPiecesIsDeliveredOnceWhenItEnds) {
  files.put(kInput, "12345");
  tick();
  loop.advance(1);
  EXPECT_TRUE(typed().empty());
  // Nothing goes out until a CR ends the line; the snapshot still keeps the LF.
  files.append(kInput, "678\r");
  tick();
  files.append(kInput, "\n9\r\n");
  tick();
  EXPECT_EQ(typed(), Lines({"12345678\r", "9\r"})) << "the LF after a CR ends no line of its own";
  EXPECT_EQ(files.read(kSnapshot), "12345678\r\n9\r\n");
}

TEST_F(FileChannelTest, ALineThatNeverEndsIsDeliveredAfterAQuietSpell) {
  files.put(kInput, "ab");
  tick();
  // The check after c arrives comes about kHeldLineSeconds - 0.2 s after that growth, one 0.8 s
  // tick plus kHeldLineSeconds - 1. That is still short of the spell, and 1.5 s more passes it.
  loop.advance(FileChannel::kHeldLineSeconds - 1);
  files.append(kInput, "c");
  tick();
  loop.advance(FileChannel::kHeldLineSeconds - 1);
  EXPECT_TRUE(typed().empty()) << "each growth restarts the quiet spell";
  loop.advance(1.5);
  EXPECT_EQ(typed(), Lines({"abc\r"}));
  files.append(kInput, "\r\nd\r\n");
  tick();
  EXPECT_EQ(typed(), Lines({"abc\r", "d\r"})) << "its late end is no line of its own";
}

TEST_F(FileChannelTest, AHeldLineIsNotDeliveredOnceTheFileIsWrittenInstead) {
  files.put(kInput, "partial");
  tick();
  // Writing is switched on while the partial line waits, so that line is never delivered.
  settings.set(&OutputSection::file, true);
  loop.advance(FileChannel::kHeldLineSeconds + 1);
  EXPECT_TRUE(typed().empty());
}

TEST_F(FileChannelTest, ARotatedFileIsReadFromItsStartEvenWhenItRepeatsTheOldFirstLine) {
  files.put(kInput, "A\r\nB\r\n");
  tick();
  // The file shrinks to its old first line; the channel reads it from the start again instead of
  // taking A as already read.
  files.replace(kInput, "A\r\n");
  tick();
  files.append(kInput, "C\r\n");
  tick();
  EXPECT_EQ(typed(), Lines({"A\r", "B\r", "A\r", "C\r"}));
}

TEST_F(FileChannelTest, ARotationWhileStoppedIsNoticedAtTheNextStart) {
  files.put(kInput, "A\r\n");
  tick();
  files.replace(kInput, "A\r\nB\r\n");
  read_once_after_a_restart();  // before the first channel's next look
  // The restarted channel delivers the rotated file from its start, A included.
  EXPECT_EQ(typed(), Lines({"A\r", "A\r", "B\r"}));
}

TEST_F(FileChannelTest, AGrowingLargeFileIsReadOnlyWhereItGrew) {
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += "0000000000" + std::to_string(i) + "\r\n";
  files.put(kInput, lines);
  // At 0.1 s per line, 20000 lines need 2000 s of pacing, and 3600 s covers them.
  loop.advance(3600);
  ASSERT_EQ(typed().size(), 20000u);
  const size_t before = files.bytes_read;
  files.append(kInput, "next\r\n");
  tick();
  EXPECT_EQ(typed().back(), "next\r");
  EXPECT_LT(files.bytes_read - before, lines.size() / 2) << "no whole-file read";
}

TEST_F(FileChannelTest, ReadAndDeleteDeliversEveryLineWhateverTheEmptyLinesBetween) {
  // With erase after read, the blank lines between A and B are skipped and the file is deleted
  // once read.
  settings.set(&FileSection::erase_after_read, true);
  std::string content = "A\r\n";
  for (int i = 0; i < 11; ++i) content += "\r\n";
  files.put(kInput, content + "B\r\n");
  tick();
  EXPECT_EQ(typed(), Lines({"A\r", "B\r"}));
  EXPECT_FALSE(files.exists(kInput));
}

TEST_F(FileChannelTest, APathNamingXpefileReadsAndDeletesInAnyCase) {
  // A file named xpefile, here in lower case, is read and deleted, and no snapshot is kept.
  settings.set(&FileSection::path, "C:\\IN\\xpefile.txt");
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
  settings.set(&FileSection::path, GetParam().path);
  // When present the file exists but is empty. A path of "  " counts as no file set and shows
  // dashes, and named_by names each case after its status.
  if (GetParam().file_present) files.put(kInput, "");
  tick();
  EXPECT_EQ(channel.status(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(States, FileStatusTest,
                         ::testing::Values(StatusCase{"  ", false, "-----"},
                                           StatusCase{"C:\\IN\\DATA.TXT", false, "Not Found"},
                                           StatusCase{"C:\\IN\\DATA.TXT", true, "Present"}),
                         named_by(&StatusCase::status));

TEST_F(FileChannelTest, AnUnreadableFileShowsError) {
  files.put(kInput, "x\r\n");
  files.directories.erase("/drive/IN");  // the snapshot cannot be written
  tick();
  // The input itself is readable, so the Error and its reason come from the snapshot write.
  EXPECT_EQ(channel.status(), "Error");
  EXPECT_EQ(channel.status_colour(), StatusColour::LightRed);
  EXPECT_EQ(channel.status_reason(), "cannot write /drive/IN/FILE_LST.TMP: refused");
}

// The reason of a failed read is traced once while it stays the same, shown with the status
// until a read succeeds, and traced again when it changes.
TEST_F(FileChannelTest, AFailedReadSaysWhyOncePerChange) {
  files.put(kInput, "first\r\n");
  tick();
  // Clears the trace so that only the failures below are counted.
  take_trace();
  files.failing_reads.insert(kInput);
  files.error = "Permission denied";
  files.put(kInput, "first\r\nsecond\r\n");
  // Two ticks with the same error trace it once; a new error text is traced again.
  tick();
  tick();
  EXPECT_EQ(channel.status(), "Error");
  EXPECT_EQ(channel.status_reason(), "cannot read /drive/IN/DATA.TXT: Permission denied");
  files.error = "Input/output error";
  tick();
  EXPECT_EQ(take_trace(), Lines({"FILE:cannot read /drive/IN/DATA.TXT: Permission denied",
                                 "FILE:cannot read /drive/IN/DATA.TXT: Input/output error"}));

  // Once reads work again the reason clears, and the line written during the failure is delivered.
  files.failing_reads.clear();
  tick();
  EXPECT_EQ(channel.status(), "Present");
  EXPECT_EQ(channel.status_reason(), "");
  EXPECT_EQ(typed(), Lines({"first\r", "second\r"}));
}

class FileWriteTest : public FileChannelTest {
 protected:
  // Switching file output on turns the channel into a writer of kInput.
  FileWriteTest() { settings.set(&OutputSection::file, true); }
};

TEST_F(FileWriteTest, TheBufferIsAppendedWithoutALineEnd) {
  EXPECT_EQ(channel.title(), "File Write");
  channel.send("AB");
  // Sends join with no line end between them, and the buffer empties after the write.
  channel.send("CD");
  tick();
  EXPECT_EQ(files.read(kInput), "ABCD");
  EXPECT_EQ(channel.buffer(), "");
  tick();
  EXPECT_EQ(channel.status(), "Present");
}

TEST_F(FileWriteTest, AFailedWriteKeepsTheBufferShowsTheErrorAndIsTracedOnce) {
  files.failing_writes.insert(kInput);
  channel.send("keep");
  take_trace();
  // Two failing ticks keep the buffer and trace the failure once; the first tick after the failure
  // clears writes the buffer.
  tick();
  tick();
  EXPECT_EQ(channel.buffer(), "keep");
  EXPECT_EQ(channel.status(), "Error");
  const std::vector<std::string> trace = take_trace();
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_TRUE(trace[0].starts_with("FILE:cannot write /drive/IN/DATA.TXT: refused")) << trace[0];
  files.failing_writes.clear();
  tick();
  EXPECT_EQ(files.read(kInput), "keep");
  tick();
  EXPECT_EQ(channel.status(), "Present");
}

TEST_F(FileWriteTest, DateTimeSeqNamesTheFileByDateTimeAndPrefix) {
  files.directories.insert("/drive/OUT");
  settings.set(&ProcessingSection::prefix, "A-1");
  settings.set(&FileSection::path, "C:\\OUT\\DATETIMESEQ.TXT");
  channel.send("ABC");
  loop.set_date({2010, 11, 25});
  loop.set_time_of_day(45296.789);
  // The name is the date 20101125, then 45296 seconds and 789 ms of the day, then the prefix A-1
  // without its hyphen. The framing interval is set to kFastTickMs.
  channel.write_tick();
  EXPECT_EQ(files.read("/drive/OUT/2010112545296789A1.TXT"), "ABC");
  EXPECT_EQ(tcp_framing_interval, FileChannel::kFastTickMs);
}

TEST_F(FileWriteTest, DateTimeSeqWritesEachTextWithinAMillisecondButIdlesSlowly) {
  files.directories.insert("/drive/OUT");
  settings.set(&FileSection::path, "C:\\OUT\\DATETIMESEQ.TXT");
  channel.send("A");
  loop.advance(0.001);
  EXPECT_EQ(channel.buffer(), "");
  EXPECT_EQ(files.list("/drive/OUT").size(), 1u);
  const int64_t ticks = loop.timer_ticks();
  // Three idle seconds allow at most 12 ticks, which is about ten of the 300 ms status tick with
  // room to spare.
  loop.advance(3);
  EXPECT_LE(loop.timer_ticks() - ticks, 12);  // the 300 ms status tick, not every 1 ms
}

}  // namespace
}  // namespace tavrin::testing
