/*
 * Tests Configuration, which loads and saves the configuration directory of a fake drive into a
 * SettingsModel and LineSettings. That directory holds GENERAL.CFG, the search and replacement
 * tables and the removal file. Each test gets a fresh fixture whose hooks count button reloads and
 * mirror the read-only marker. It seeds files through the fake file system, calls load, save or
 * the reload check, and then inspects both the model and the exact text written. Time-based
 * behaviour, such as the five-second reload check, is driven by advancing the virtual event loop.
 */
#include "config_files/configuration.h"

#include <gtest/gtest.h>

#include "config_files/config_text.h"
#include "config_files/general_cfg.h"
#include "config_files/setting_catalogue.h"
#include "fake_file_system.h"
#include "hand_edit.h"
#include "recording_message_box.h"
#include "virtual_event_loop.h"

namespace tavrin {
namespace {

using testing::FakeFileSystem;

const std::string kRoot = "/drive";
// Default configuration directory; the pointer-file test shows an instance name such as _LINE2
// being appended to it.
const std::string kDir = "/drive/Velmora.CFG";

class ConfigurationTest : public ::testing::Test {
 protected:
  // Registers the settings in the model and points both hooks at fields the tests read:
  // reload_buttons counts reloads made by the reload check, and read_only_changed keeps the last
  // marker state.
  ConfigurationTest() {
    define_settings(model);
    config.hooks.reload_buttons = [this] { ++button_reloads; };
    config.hooks.read_only_changed = [this](bool shown) { read_only_marker = shown; };
  }

  // Stores a file in the configuration directory with its lines joined as the loader expects; the
  // first test shows each line ending in CRLF.
  void put(const std::string& name, const std::vector<std::string>& lines) {
    files.put(kDir + "/" + name, join_config_lines(lines));
  }
  // Reads a file back as lines; a missing file is split as an empty text.
  std::vector<std::string> lines_of(const std::string& name) const {
    return split_config_lines(files.read(kDir + "/" + name).value_or(""));
  }
  // Creates the directory and loads from it; with no files present, the model returns to its
  // defaults, as the first test shows.
  void start_with_directory() {
    config.create_directories();
    config.load();
  }

  testing::VirtualEventLoop loop;
  FakeFileSystem files;
  testing::RecordingMessageBox messages;
  SettingsModel model;
  LineSettings line_settings;
  // Declared after everything it takes by reference, so those members are constructed before it.
  Configuration config{model, line_settings, files, loop, DrivePaths(kRoot), &messages};
  int button_reloads = 0;
  bool read_only_marker = false;
};

TEST_F(ConfigurationTest, WithoutAnyDirectoryNothingLoadsAndTheFirstSaveWritesAllFourFiles) {
  model.set(&SerialSection::port, "7");
  start_with_directory();
  // The port was set to 7 before loading, so reading 1 here shows that loading an empty directory
  // replaces earlier model values.
  EXPECT_EQ(model.get(&SerialSection::port), "1");
  EXPECT_TRUE(line_settings.rules.empty());

  line_settings.rules = {{"A", "B"}};
  line_settings.removal_codes = {"13"};
  config.save();

  EXPECT_EQ(files.read(kDir + "/TOUCHE_INP.CFG"), "A\r\n");
  EXPECT_EQ(files.read(kDir + "/TOUCHE_OUT.CFG"), "B\r\n");
  // The removal file carries the port on its first line, ahead of the removal codes.
  EXPECT_EQ(files.read(kDir + "/TOUCHE_REM.CFG"), "1\r\n13\r\n");
  EXPECT_EQ(lines_of("GENERAL.CFG"), general_cfg_lines(model));
  // Only the four target files exist, so the temporary files used while saving are gone.
  EXPECT_EQ(files.paths().size(), 4u) << "no temporary file is left behind";
  EXPECT_FALSE(read_only_marker);
}

// Trace: a→1 loads; the two blank search lines are skipped together with x and y; b→2 loads; the
// run of ten blanks ends both tables, so c→3 is never read.
TEST_F(ConfigurationTest, TenEmptySearchLinesEndTheTablesAndFewerAreSkippedWithTheirReplacements) {
  std::vector<std::string> search = {"a", "", "", "b"};
  std::vector<std::string> replacement = {"1", "x", "y", "2"};
  search.insert(search.end(), 10, "");
  replacement.insert(replacement.end(), 10, "z");
  search.push_back("c");
  replacement.push_back("3");
  put("TOUCHE_INP.CFG", search);
  put("TOUCHE_OUT.CFG", replacement);
  config.load();
  ASSERT_EQ(line_settings.rules.size(), 2u);
  EXPECT_EQ(line_settings.rules[0].replacement, "1");
  EXPECT_EQ(line_settings.rules[1].pattern, "b");
  EXPECT_EQ(line_settings.rules[1].replacement, "2");
}

// A missing replacement line yields an empty replacement instead of dropping the rule.
TEST_F(ConfigurationTest, AShorterReplacementFileGivesEmptyReplacements) {
  put("TOUCHE_INP.CFG", {"a", "b", "c"});
  put("TOUCHE_OUT.CFG", {"1"});
  config.load();
  ASSERT_EQ(line_settings.rules.size(), 3u);
  EXPECT_EQ(line_settings.rules[2].pattern, "c");
  EXPECT_EQ(line_settings.rules[2].replacement, "");
}

// The tables load only as a pair: a search file alone clears even the rules already held.
TEST_F(ConfigurationTest, WithOnlyOneTableFileBothTablesStayEmpty) {
  line_settings.rules = {{"old", "rule"}};
  put("TOUCHE_INP.CFG", {"a"});
  config.load();
  EXPECT_TRUE(line_settings.rules.empty());
}

TEST_F(ConfigurationTest, AnEmptyFirstRemovalLineEmptiesThePortAndCodesAreReadAsNumbers) {
  // Trace: the empty first line sets the port to empty; 13 stays; x is not a number and becomes 0;
  // the blank line is skipped; 10 stays.
  put("TOUCHE_REM.CFG", {"", "13", "x", "", "10"});
  config.load();
  EXPECT_EQ(model.get(&SerialSection::port), "");
  EXPECT_EQ(line_settings.removal_codes, (std::vector<std::string>{"13", "0", "10"}));
}

TEST_F(ConfigurationTest, FileNamesAreMatchedWithoutRegardToCase) {
  files.put(kDir + "/general.cfg", join_config_lines({".2", "", " 1 ", "PRE"}));
  config.load();
  EXPECT_EQ(model.get(&ProcessingSection::prefix), "PRE");
  config.save();
  EXPECT_EQ(split_config_lines(*files.read(kDir + "/general.cfg"))[3], "PRE");
  EXPECT_FALSE(files.exists(kDir + "/GENERAL.CFG"));
}

// The action records the baud rate each time the port changes; a single entry of 19200 shows the
// port is set once, after the serial settings, and that loading has ended afterwards.
TEST_F(ConfigurationTest, ThePortIsSetLastSoItOpensWithTheFinalSerialSettings) {
  std::vector<std::string> seen;
  const Registration watching = model.add_action(
      &SerialSection::port, [&] { seen.push_back(model.get(&SerialSection::baud_rate)); });
  put("GENERAL.CFG", {".2", "19200,None,8,1,.2,"});
  put("TOUCHE_REM.CFG", {"3"});
  config.load();
  EXPECT_EQ(seen, (std::vector<std::string>{"19200"}));
  EXPECT_FALSE(model.loading());
}

// refresh_sections is called from inside the load, yet only one refresh runs.
TEST_F(ConfigurationTest, TheSectionRefreshWaitsUntilTheLoadIsDone) {
  int refreshes = 0;
  model.set_section_refresh([&] { ++refreshes; });
  const Registration refreshing =
      model.add_action(&ProcessingSection::prefix, [&] { model.refresh_sections(); });
  put("GENERAL.CFG", {".2", "", " 1 ", "P"});
  config.load();
  EXPECT_EQ(refreshes, 1);
}

TEST_F(ConfigurationTest, ASaveWhileTheGateIsLoadWritesNothing) {
  config.create_directories();
  // The Loading gate blocks the save even though the directory exists.
  config.set_save_gate(Configuration::SaveGate::Loading);
  config.save();
  EXPECT_TRUE(files.paths().empty());
}

TEST_F(ConfigurationTest, ASaveOnAnEmptyDriveShowsTheDriveMessageAndWritesNothing) {
  config.save();
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"ERROR DRIVE C:: DRIVE C: NOT FOUND !"}));
  EXPECT_EQ(messages.last_icon, MessageIcon::Error);
  EXPECT_TRUE(files.paths().empty());
}

// The temporary file of the third file refuses its write, so none of the files may be replaced.
TEST_F(ConfigurationTest, AFailedWriteLeavesThePreviousFilesWholeAndShowsTheReadOnlyMarker) {
  start_with_directory();
  model.set(&ProcessingSection::prefix, "first");
  line_settings.rules = {{"A", "B"}};
  config.save();
  const auto before = files.paths();
  const std::string general = *files.read(kDir + "/GENERAL.CFG");
  const std::string search = *files.read(kDir + "/TOUCHE_INP.CFG");

  files.failing_writes.insert(kDir + "/TOUCHE_REM.CFG.saving");
  model.set(&ProcessingSection::prefix, "second");
  line_settings.rules = {{"C", "D"}};
  config.save();

  EXPECT_TRUE(read_only_marker);
  EXPECT_EQ(files.read(kDir + "/GENERAL.CFG"), general);
  EXPECT_EQ(files.read(kDir + "/TOUCHE_INP.CFG"), search);
  // The set of paths is unchanged, so no temporary file survives the failed save.
  EXPECT_EQ(files.paths(), before);

  files.failing_writes.clear();
  config.save();
  // A successful save hides the read-only marker again.
  EXPECT_FALSE(read_only_marker);
  EXPECT_EQ(lines_of("GENERAL.CFG")[3], "second");
}

TEST_F(ConfigurationTest, AFileChangedByAnotherWriterIsReloadedWithinFiveSeconds) {
  start_with_directory();
  // Starts the periodic check; the save after it must not count as a change by another writer.
  config.reload_check();
  config.save();
  loop.advance(5.0);
  EXPECT_EQ(button_reloads, 0) << "our own save does not reload";

  std::vector<std::string> general = general_cfg_lines(model);
  general[3] = "{ENTER}";
  put("GENERAL.CFG", general);
  put("TOUCHE_INP.CFG", {"x"});
  put("TOUCHE_OUT.CFG", {"y"});
  // Within one five-second tick the external edits are loaded, the buttons are reloaded once and
  // the save gate returns to Open.
  loop.advance(5.0);

  EXPECT_EQ(model.get(&ProcessingSection::prefix), "{ENTER}");
  ASSERT_EQ(line_settings.rules.size(), 1u);
  EXPECT_EQ(line_settings.rules[0].replacement, "y");
  EXPECT_EQ(button_reloads, 1) << "one tick reloads once";
  EXPECT_EQ(config.save_gate(), Configuration::SaveGate::Open);
}

// A click into the password field saves: edits made by hand since the load
// must be loaded, not written over with the window's older values.
TEST_F(ConfigurationTest, ASaveAfterAHandEditLoadsTheEditInsteadOfOverwritingIt) {
  // Trace: the first save writes defaults, the file is then edited by hand and the model is set to
  // older; the next save loads the edit instead of writing, and only a later save writes newer.
  start_with_directory();
  config.save();
  std::vector<std::string> general = general_cfg_lines(model);
  general[3] = "edited by hand";
  put("GENERAL.CFG", general);
  model.set(&ProcessingSection::prefix, "older");
  config.save();
  EXPECT_EQ(lines_of("GENERAL.CFG")[3], "edited by hand");
  EXPECT_EQ(model.get(&ProcessingSection::prefix), "edited by hand");
  model.set(&ProcessingSection::prefix, "newer");
  config.save();
  EXPECT_EQ(lines_of("GENERAL.CFG")[3], "newer");
}

// A change to the button file alone also calls the reload_buttons hook.
TEST_F(ConfigurationTest, AChangedButtonFileAlsoReloads) {
  start_with_directory();
  config.reload_check();
  files.put(kDir + "/Default_Buttons.CFG", "button\r\n");
  loop.advance(5.0);
  EXPECT_EQ(button_reloads, 1);
}

TEST_F(ConfigurationTest, APointerFileMovesTheBaseDirectoryAndStartsTheReloadCheck) {
  files.put(kRoot + "/QXCFGDIR.TXT", " C:\\Shared\\Cfg \r\n");
  config.read_pointer_files("/nowhere");
  EXPECT_EQ(config.directory(), kRoot + "/Shared/Cfg");
  EXPECT_TRUE(testing::hand_edit_is_loaded(config, files, loop, model));
}

TEST_F(ConfigurationTest, APointerFileNamingTheDefaultDirectoryStillStartsTheReloadCheck) {
  // A lowercase pointer-file name is found as well; naming the default directory still gets the
  // instance suffix appended and still starts the reload check.
  files.put("/work/qxcfgdir.txt", "c:\\velmora.cfg\r\n");
  model.set(&ProgramSection::instance, "_LINE2");
  config.read_pointer_files("/work");
  EXPECT_EQ(config.directory(), kDir + "_LINE2");
  EXPECT_TRUE(testing::hand_edit_is_loaded(config, files, loop, model));
}

// The password is trimmed when read, its file is left as it was on save, and GENERAL.CFG never
// contains it.
TEST_F(ConfigurationTest, TheServicePasswordIsReadFromItsOwnFileAndNeverWritten) {
  put("SERVICE_PASSWORD.CFG", {" Key42 "});
  start_with_directory();
  EXPECT_EQ(model.get(&ProgramSection::service_password), "Key42");
  config.save();
  EXPECT_EQ(lines_of("SERVICE_PASSWORD.CFG"), (std::vector<std::string>{" Key42 "}));
  for (const std::string& line : lines_of("GENERAL.CFG")) EXPECT_NE(line, "Key42");
}

}  // namespace
}  // namespace tavrin
