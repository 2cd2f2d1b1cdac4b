/*
 * Checks the scale log through the USB scale fixture. Entries are scrambled into single lines of
 * the log file and are read back here with unscramble_log_entry. Entries carry the virtual clock's
 * date and are written only while the log setting is on. The results list drops its oldest hundred
 * entries once it grows past its bound.
 */
#include <gmock/gmock.h>

#include "core/text_util.h"
#include "usb_scale_fixture.h"

namespace tavrin::testing {
namespace {

// The log file's entries, unscrambled.
std::vector<std::string> log_entries(const FakeFileSystem& files, const std::string& path) {
  std::vector<std::string> entries;
  const std::string text = files.read(path).value_or("");
  for (size_t at = 0; at < text.size();) {
    // Each entry ends with CR LF; the text before it is unscrambled and the scan resumes two bytes
    // later.
    const size_t end = text.find("\r\n", at);
    entries.push_back(unscramble_log_entry(text.substr(at, end - at)));
    at = end + 2;
  }
  return entries;
}

TEST(ScaleLogScrambleTest, ScramblesReversiblyWithinOneLine) {
  const std::string entry = "05-03-2024 08:00:00 Report Data RX:040BFF2C01 \x01\xE9~";
  const std::string scrambled = scramble_log_entry(entry);
  EXPECT_NE(scrambled, entry);
  // No CR or LF may appear in a scrambled entry, so each entry stays on one line of the file.
  EXPECT_EQ(scrambled.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(unscramble_log_entry(scrambled), entry);
}

TEST_F(UsbScaleTest, LogWritesDatedEntriesWhileSwitchedOn) {
  bus.plug(kScale);
  enter();  // log off: nothing written
  EXPECT_FALSE(files.exists(kLogPath));

  settings.set(&ScaleSection::log, true);
  answer("040BFF2C01");
  tick();
  const std::vector<std::string> entries = log_entries(files, kLogPath);
  EXPECT_THAT(entries, ::testing::Contains("05-03-2024 08:00:01 ***** HID Test Report *****"));
  EXPECT_THAT(entries, ::testing::Contains("05-03-2024 08:00:01 ReadFile completed successfully."));
  EXPECT_THAT(entries, ::testing::Contains("05-03-2024 08:00:01  Report ID: 3"));
  EXPECT_THAT(entries, ::testing::Contains("05-03-2024 08:00:01  Report Data RX:040BFF2C01"));
  // The results list holds as many entries as the file does.
  EXPECT_EQ(log.lstResults().size(), entries.size());
}

TEST_F(UsbScaleTest, LogNotesTheStartAndAMissingScale) {
  settings.set(&ScaleSection::log, true);
  enter();
  tick();
  const std::vector<std::string> entries = log_entries(files, kLogPath);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(
      entries.front(),
      "05-03-2024 08:00:00 ************************[ START SOFTWARE ]************************");
  // The start marker comes first at the clock's start; the missing device is noted last, at the
  // first tick one second later.
  EXPECT_EQ(entries.back(), "05-03-2024 08:00:01  Device not found.");
}

TEST_F(UsbScaleTest, ResultsListIsTrimmedByAHundred) {
  settings.set(&ScaleSection::log, true);
  for (int i = 0; i < 301; ++i) log.add("line " + std::to_string(i));
  EXPECT_EQ(log.lstResults().size(), 201u);
  EXPECT_EQ(log.lstResults().front(), "line 100");
}

}  // namespace
}  // namespace tavrin::testing
