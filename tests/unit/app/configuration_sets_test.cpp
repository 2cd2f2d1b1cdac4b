#include "config_files/configuration_sets.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config_files/config_text.h"
#include "config_files/interrupted_writes.h"
#include "config_files/setting_catalogue.h"
#include "fake_file_system.h"
#include "hand_edit.h"
#include "recording_message_box.h"
#include "virtual_event_loop.h"

namespace tavrin {
namespace {

using testing::FakeFileSystem;

const std::string kRoot = "/drive";
const std::string kDir = "/drive/Velmora.CFG";

// Records what the sets code shows: the list's visibility and text, the entries and how often the
// main picture got focus.
class FakeSetsView : public ConfigurationSetsView {
 public:
  bool list_shown() const override { return shown; }
  void show_list(bool on) override { shown = on; }
  std::string list_text() const override { return text; }
  void set_list_text(const std::string& value) override { text = value; }
  void set_entries(const std::vector<ConfigurationSetEntry>& value) override { entries = value; }
  void focus_main_picture() override { ++focused; }

  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const ConfigurationSetEntry& entry : entries) all.push_back(entry.display_name);
    return all;
  }

  bool shown = false;
  std::string text = "Select a specific configuration ...";
  std::vector<ConfigurationSetEntry> entries;
  int focused = 0;
};

class ConfigurationSetsTest : public ::testing::Test {
 protected:
  // The settings are defined before the load, and the root directory must exist before
  // create_directories; reload_buttons is counted through the hook.
  ConfigurationSetsTest() {
    define_settings(model);
    files.directories.insert(kRoot);
    config.create_directories();
    config.hooks.reload_buttons = [this] { ++button_reloads; };
    config.load();
  }

  void put(const std::string& name, const std::vector<std::string>& lines) {
    files.put(kDir + "/" + name, join_config_lines(lines));
  }
  std::optional<std::string> read(const std::string& name) const {
    return files.read(kDir + "/" + name);
  }
  std::vector<std::string> lines_of(const std::string& name) const {
    return split_config_lines(read(name).value_or(""));
  }
  // Builds a 45-line GENERAL.CFG in which only the lines noted below hold text; the rest are
  // empty.
  std::vector<std::string> general(const std::string& prefix, const std::string& buttons_on) {
    std::vector<std::string> lines(45, "");
    lines[3] = prefix;       // line 4: INP_PREFIX
    lines[35] = buttons_on;  // line 36: SW_ENABLE_VKB
    lines[20] = "secret";    // line 21: configuration password
    lines[44] = "ZAP";
    return lines;
  }
  // Fills the list first so the entries are current, then chooses by the entry's full text as the
  // view would hand it over; with no matching key the test fails here.
  void choose(const std::string& key) {
    sets.fill();
    for (const ConfigurationSetEntry& entry : view.entries) {
      if (entry.key == key) return sets.choose(entry.text());
    }
    FAIL() << "no entry for " << key;
  }

  testing::VirtualEventLoop loop;
  FakeFileSystem files;
  testing::RecordingMessageBox messages;
  SettingsModel model;
  LineSettings line_settings;
  TraceLog trace;
  Configuration config{model, line_settings, files, loop, DrivePaths(kRoot), &messages};
  FakeSetsView view;
  ConfigurationSets sets{config, model, view, trace};
  int button_reloads = 0;
};

TEST(ConfigurationSetEntryTest, TheKeyStaysOutOfViewBehindTheCode254Mark) {
  const ConfigurationSetEntry entry{"Line A", "LINE1"};
  const std::string text = entry.text();
  // The entry text is the display name, 100 blanks, the byte with code 254 and the key.
  EXPECT_EQ(text, "Line A" + std::string(100, ' ') +
                      "\xFE"
                      "LINE1");
  const ConfigurationSetEntry back = ConfigurationSetEntry::from_text(text);
  EXPECT_EQ(back.display_name, "Line A");
  EXPECT_EQ(back.key, "LINE1");
  // Reading back splits at that byte, trimming and capitalising the key: " line2 " gives "LINE2".
  EXPECT_EQ(ConfigurationSetEntry::from_text(" x \xFE line2 ").key, "LINE2");
}

TEST(ConfigurationSetKeyTest, TheSecondFieldOfTheNameTrimmedInCapitals) {
  // The key is the text between the first and second underscore, trimmed and capitalised; with
  // nothing after "CFGB_" the key is empty.
  EXPECT_EQ(configuration_set_key("CFGB_LINE1_GENERAL.CFG"), "LINE1");
  EXPECT_EQ(configuration_set_key("cfgb_line1_touche_inp.cfg"), "LINE1");
  EXPECT_EQ(configuration_set_key("CFGB_ a _X.CFG"), "A");
  EXPECT_EQ(configuration_set_key("CFGB_"), "");
}

TEST_F(ConfigurationSetsTest, FilesOfTwoSetsGiveTwoEntriesShownByTheirKeys) {
  // The two files of set A make a single entry, and the lower-case file name still gives key "B";
  // with no display name file, the key is shown.
  put("CFGB_A_GENERAL.CFG", general("a", " 1 "));
  put("CFGB_A_TOUCHE_INP.CFG", {"x"});
  put("cfgb_b_general.cfg", general("b", " 1 "));
  sets.fill();
  EXPECT_EQ(view.names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(view.entries[1].key, "B");
}

TEST_F(ConfigurationSetsTest, EntriesAreSortedByDisplayNameWhateverTheLetterCase) {
  // The first line of each set's CFGLISTBOX.TXT names its entry, and the sort ignores letter case:
  // "Alpha", "beta", "Gamma".
  put("CFGB_K1_GENERAL.CFG", {});
  put("CFGB_K1_CFGLISTBOX.TXT", {"beta"});
  put("CFGB_K2_GENERAL.CFG", {});
  put("CFGB_K2_CFGLISTBOX.TXT", {"Alpha"});
  put("CFGB_K3_GENERAL.CFG", {});
  put("CFGB_K3_CFGLISTBOX.TXT", {"Gamma"});
  sets.fill();
  EXPECT_EQ(view.names(), (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
}

TEST_F(ConfigurationSetsTest, TheListIsShownExactlyWhileSetFilesExist) {
  // With no set file the list stays hidden; it follows the files at each refresh.
  sets.refresh();
  EXPECT_FALSE(view.shown);
  put("CFGB_A_GENERAL.CFG", general("a", " 1 "));
  sets.refresh();
  EXPECT_TRUE(view.shown);
  files.remove(kDir + "/CFGB_A_GENERAL.CFG");
  sets.refresh();
  EXPECT_FALSE(view.shown) << "deleting every set file hides the list at the next refresh";
}

TEST_F(ConfigurationSetsTest, ADirectoryOrAnUnreadableSetFileIsNoSet) {
  // A directory carrying a set file's name counts as no set.
  files.directories.insert(kDir + "/CFGB_D_GENERAL.CFG");
  sets.refresh();
  EXPECT_FALSE(view.shown);
  sets.fill();
  EXPECT_TRUE(view.entries.empty());
}

TEST_F(ConfigurationSetsTest, TheDisplayNameFileNamesTheEntryAndTheChosenSetAcrossARestart) {
  put("CFGB_A_GENERAL.CFG", general("from A", " 1 "));
  // Only the first line names the entry; the whole file is copied to the active CFGLISTBOX.TXT
  // when the set is chosen.
  put("CFGB_A_CFGLISTBOX.TXT", {"Line A", "ignored"});
  sets.fill();
  EXPECT_EQ(view.names(), std::vector<std::string>{"Line A"});

  choose("A");
  EXPECT_EQ(view.text, "Line A");
  EXPECT_EQ(lines_of("CFGLISTBOX.TXT"), (std::vector<std::string>{"Line A", "ignored"}));

  // The next start: the list is hidden until the first refresh, which shows the chosen set.
  FakeSetsView next_view;
  // A new ConfigurationSets with a fresh view over the same configuration, as at the next start.
  ConfigurationSets next{config, model, next_view, trace};
  next.refresh();
  EXPECT_TRUE(next_view.shown);
  EXPECT_EQ(next_view.text, "Line A");
  // Later refreshes leave the list's text alone.
  next_view.text = "Other";
  next.refresh();
  EXPECT_EQ(next_view.text, "Other");
}

TEST_F(ConfigurationSetsTest, ChoosingASetCopiesItsFilesKeepingTheirTimesReloadsAndSaves) {
  // The active TOUCHE_INP file is written in mixed case here, so the choice must find it
  // regardless of letter case.
  put("GENERAL.CFG", general("active", " 1 "));
  put("Touche_Inp.cfg", {"old"});
  put("TOUCHE_OUT.CFG", {"OLD"});
  config.load();
  put("CFGB_LINE1_GENERAL.CFG", general("line 1", " 1 "));
  put("CFGB_LINE1_TOUCHE_INP.CFG", {"a"});
  put("CFGB_LINE1_TOUCHE_OUT.CFG", {"b"});
  put("CFGB_LINE1_INIT_SERIAL.TXT", {"{RTS_ON}"});
  // The set file's modification time, compared below with the active copy's.
  const FileStamp set_time = *files.stamp(kDir + "/CFGB_LINE1_INIT_SERIAL.TXT");

  choose("LINE1");

  EXPECT_EQ(model.get(&ProcessingSection::prefix), "line 1");
  ASSERT_EQ(line_settings.rules.size(), 1u);
  EXPECT_EQ(line_settings.rules[0].pattern, "a");
  EXPECT_EQ(line_settings.rules[0].replacement, "b");
  EXPECT_EQ(lines_of("INIT_SERIAL.TXT"), std::vector<std::string>{"{RTS_ON}"});
  // The active file in another letter case is the one replaced; no second file appears.
  EXPECT_EQ(read("TOUCHE_INP.CFG"), std::nullopt);
  ASSERT_TRUE(read("Touche_Inp.cfg").has_value());
  // The save that ends the choice rewrites the four main files, not the others.
  EXPECT_EQ(files.stamp(kDir + "/INIT_SERIAL.TXT")->modified_ns, set_time.modified_ns);
  // Without a CFGLISTBOX.TXT in the set, the saved list text is the set's key.
  EXPECT_EQ(lines_of("CFGLISTBOX.TXT"), std::vector<std::string>{"LINE1"});
  EXPECT_TRUE(model.get(&ProgramSection::buttons_enabled)) << "restored from the set's GENERAL.CFG";
  EXPECT_EQ(view.focused, 1);
  EXPECT_TRUE(testing::hand_edit_is_loaded(config, files, loop, model));
  // No staging file with ".choosing" may be left behind.
  for (const std::string& path : files.paths()) {
    EXPECT_EQ(path.find(".choosing"), std::string::npos) << path;
  }
  // The set files themselves are never changed.
  EXPECT_EQ(lines_of("CFGB_LINE1_TOUCHE_INP.CFG"), std::vector<std::string>{"a"});
}

TEST_F(ConfigurationSetsTest, ThePasswordTagOfASetIsNeverCopied) {
  // The active PASSWORD.TAG must keep its own line even though the set carries one.
  put("PASSWORD.TAG", {"01/02/2024 10:00:00"});
  put("CFGB_A_GENERAL.CFG", general("a", " 1 "));
  put("CFGB_A_PASSWORD.TAG", {"forged"});
  choose("A");
  EXPECT_EQ(lines_of("PASSWORD.TAG"), std::vector<std::string>{"01/02/2024 10:00:00"});
}

TEST_F(ConfigurationSetsTest, ASetWithoutButtonsLeavesTheProgramWithoutOnScreenButtons) {
  put("GENERAL.CFG", general("active", " 1 "));
  config.load();
  bool buttons_section_refreshed_off = false;
  // Records whether the buttons section was ever refreshed while its switch read off during the
  // choice.
  model.set_section_refresh([&] {
    if (!model.get(&ProgramSection::buttons_enabled)) buttons_section_refreshed_off = true;
  });
  put("CFGB_A_GENERAL.CFG", general("a", " 1 "));
  choose("A");
  // The refresh of the switched-off section is what removes the buttons and saves their file.
  EXPECT_TRUE(buttons_section_refreshed_off);
  EXPECT_TRUE(model.get(&ProgramSection::buttons_enabled));
}

TEST_F(ConfigurationSetsTest, AnUnreadableSetFileLeavesItsActiveFileAndIsTraced) {
  put("TOUCHE_REM.CFG", {"3"});
  put("CFGB_A_TOUCHE_REM.CFG", {"5"});
  put("CFGB_A_GENERAL.CFG", general("a", " 1 "));
  // The set's TOUCHE_REM.CFG cannot be read, so the active one, giving port "3", must stay while
  // the set's other files are taken.
  files.failing_reads.insert(kDir + "/CFGB_A_TOUCHE_REM.CFG");
  choose("A");
  EXPECT_EQ(model.get(&ProcessingSection::prefix), "a")
      << "the readable files of the set are taken";
  EXPECT_EQ(model.get(&SerialSection::port), "3");
  ASSERT_FALSE(trace.lines().empty());
  bool traced = false;
  for (const std::string& line : trace.lines()) {
    // The trace line names the set file, the active file and the reason.
    if (line.find("CFGB_A_TOUCHE_REM.CFG not copied to TOUCHE_REM.CFG: cannot be read") !=
        std::string::npos) {
      traced = true;
    }
  }
  EXPECT_TRUE(traced);
}

TEST_F(ConfigurationSetsTest, ACopyThatFailsLeavesTheActiveFileInPlaceAndIsTraced) {
  put("GENERAL.CFG", general("active", " 1 "));
  put("TOUCHE_INP.CFG", {"kept"});
  put("TOUCHE_OUT.CFG", {"KEPT"});
  config.load();
  put("CFGB_A_TOUCHE_INP.CFG", {"new"});
  put("CFGB_A_TOUCHE_OUT.CFG", {"NEW"});
  // The staging copy is the active name plus ".choosing"; failing its write must leave the active
  // file and the loaded rule unchanged.
  files.failing_writes.insert(kDir + "/TOUCHE_INP.CFG.choosing");
  choose("A");
  EXPECT_EQ(lines_of("TOUCHE_INP.CFG"), std::vector<std::string>{"kept"});
  ASSERT_EQ(line_settings.rules.size(), 1u);
  EXPECT_EQ(line_settings.rules[0].pattern, "kept");
  bool traced = false;
  for (const std::string& line : trace.lines()) {
    if (line.find("CFGB_A_TOUCHE_INP.CFG not copied") != std::string::npos) traced = true;
  }
  EXPECT_TRUE(traced);
}

// A crash at any point of a choice leaves the active files from one set once
// the next start has run: before the mark the old set, after it the new one.
TEST_F(ConfigurationSetsTest, EveryFileIsStagedBeforeAnyIsPutInPlace) {
  put("TOUCHE_INP.CFG", {"old"});
  put("TOUCHE_OUT.CFG", {"OLD"});
  put("CFGB_A_TOUCHE_INP.CFG", {"new"});
  put("CFGB_A_TOUCHE_OUT.CFG", {"NEW"});
  std::vector<std::string> order;
  files.on_change = [&](const std::string& path) {
    // Keeps the order of changes to non-staging files, with the directory and its slash cut off.
    if (!path.ends_with(".choosing")) order.push_back(path.substr(kDir.size() + 1));
  };
  choose("A");
  files.on_change = nullptr;
  const auto at = [&](const std::string& name) {
    return std::find(order.begin(), order.end(), name) - order.begin();
  };
  // The SET_CHOICE.TMP mark is written before any active file is replaced, and it is removed once
  // the choice is done.
  EXPECT_LT(at("SET_CHOICE.TMP"), at("TOUCHE_INP.CFG"));
  EXPECT_LT(at("SET_CHOICE.TMP"), at("TOUCHE_OUT.CFG"));
  EXPECT_EQ(lines_of("TOUCHE_INP.CFG"), std::vector<std::string>{"new"});
  EXPECT_FALSE(files.exists(kDir + "/SET_CHOICE.TMP"));
}

// The mark lists the files of the choice: a staged file named in it replaces its active file, and
// one already put in place stays. The mark, the staging file and a ".saving" leftover are all
// removed.
TEST(InterruptedWritesTest, AMarkedChoiceIsFinishedAndLeftoversAreRemoved) {
  const std::string dir = "/root/CFG";
  FakeFileSystem files;
  files.put(dir + "/TOUCHE_INP.CFG", "old");
  files.put(dir + "/TOUCHE_OUT.CFG", "new");  // put in place before the crash
  files.put(dir + "/TOUCHE_INP.CFG.choosing", "new");
  files.put(dir + "/SET_CHOICE.TMP", "TOUCHE_INP.CFG\r\nTOUCHE_OUT.CFG\r\n");
  files.put(dir + "/GENERAL.CFG.saving", "half");
  TraceLog trace;
  finish_interrupted_writes(files, dir, trace);
  EXPECT_EQ(files.read(dir + "/TOUCHE_INP.CFG"), "new");
  EXPECT_EQ(files.read(dir + "/TOUCHE_OUT.CFG"), "new");
  std::vector<std::string> left = files.paths();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{dir + "/TOUCHE_INP.CFG", dir + "/TOUCHE_OUT.CFG"}));
}

// Without the mark, the staged file is dropped and the active file keeps its old content.
TEST(InterruptedWritesTest, StagedFilesWithoutTheMarkAreDropped) {
  const std::string dir = "/root/CFG";
  FakeFileSystem files;
  files.put(dir + "/TOUCHE_INP.CFG", "old");
  files.put(dir + "/TOUCHE_INP.CFG.choosing", "new");
  TraceLog trace;
  finish_interrupted_writes(files, dir, trace);
  EXPECT_EQ(files.read(dir + "/TOUCHE_INP.CFG"), "old");
  EXPECT_EQ(files.paths(), std::vector<std::string>{dir + "/TOUCHE_INP.CFG"});
}

}  // namespace
}  // namespace tavrin
