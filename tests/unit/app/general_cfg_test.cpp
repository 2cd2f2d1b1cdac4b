/*
 * Tests the GENERAL.CFG line format against the settings model. general_cfg_lines renders a model
 * as a list of lines, and load_general_cfg applies such a list back onto a model. Each test builds
 * lines from the defaults, changes or shortens some of them, loads them and checks the settings.
 * The tests cover the 45-line layout, round trips, older files of 21 lines, and the rules for
 * reading particular lines.
 */
#include "config_files/general_cfg.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "config_files/setting_catalogue.h"

namespace tavrin {
namespace {

using testing::named_by;

class GeneralCfgTest : public ::testing::Test {
 protected:
  GeneralCfgTest() { define_settings(model); }

  // A file whose line `number` (from 1) is `text` and whose other lines are
  // what a save of the window defaults writes.
  std::vector<std::string> defaults_with(int number, const std::string& text) {
    std::vector<std::string> lines = general_cfg_lines(model);
    // number is 1-based as in the file, so it must lie between 1 and the 45 lines the defaults
    // render.
    lines[number - 1] = text;
    return lines;
  }

  SettingsModel model;
};

TEST_F(GeneralCfgTest, SavingTheWindowDefaultsWritesFortyFiveLinesInTheFileConventions) {
  const std::vector<std::string> lines = general_cfg_lines(model);
  ASSERT_EQ(lines.size(), 45u);
  EXPECT_EQ(lines[0], ".2");
  EXPECT_EQ(lines[1], "9600,None,8,1,.2,");
  EXPECT_EQ(lines[2], " 1 ");
  EXPECT_EQ(lines[12], "False");
  EXPECT_EQ(lines[13], " 0 ");
  EXPECT_EQ(lines[16], " 1 ");
  EXPECT_EQ(lines[17], "C:\\FILE_IN_OUT.TXT");
  EXPECT_EQ(lines[18], "True");
  EXPECT_EQ(lines[19], "False");
  EXPECT_EQ(lines[20], "open.settings.panel.ok");
  EXPECT_EQ(lines[37], "0");
  EXPECT_EQ(lines[40], "{lbs}");
  EXPECT_EQ(lines[43], " 0 ");
  EXPECT_EQ(lines[44], "ZAP");
}

TEST_F(GeneralCfgTest, WhatIsSavedLoadsBackUnchanged) {
  model.set(&ProcessingSection::prefix, "{ASCII:2}");
  model.set(&TcpSection::address, "  10.0.0.5  ");
  model.set(&TcpSection::server, true);
  model.set(&TypingSection::azerty, true);
  model.set(&ProgramSection::exit_password, "QUIT");
  const std::vector<std::string> saved = general_cfg_lines(model);

  SettingsModel loaded;
  define_settings(loaded);
  load_general_cfg(saved, loaded);
  // Rendering the loaded model must give the saved lines back exactly. The padded address is read
  // back trimmed, so both forms of the address render the same.
  EXPECT_EQ(general_cfg_lines(loaded), saved);
  EXPECT_EQ(loaded.get(&TcpSection::address), "10.0.0.5");
  EXPECT_TRUE(loaded.get(&TcpSection::server));
  // Setting azerty made the saved layout lines mark azerty, and loading them must clear qwerty.
  EXPECT_FALSE(loaded.get(&TypingSection::qwerty));
}

TEST_F(GeneralCfgTest, AnOlderTwentyOneLineFileTakesThePresetsOrThePreviousLine) {
  std::vector<std::string> lines = general_cfg_lines(model);
  lines.resize(21);
  lines[20] = "secret";
  // These values are set before the load to show that the load replaces them with presets, not
  // that it leaves them.
  model.set(&PluginSection::port, "9999");
  model.set(&OutputSection::serial, true);

  load_general_cfg(lines, model);

  EXPECT_EQ(model.get(&ProgramSection::configuration_password), "secret");
  EXPECT_EQ(model.get(&PluginSection::address), "");
  EXPECT_EQ(model.get(&PluginSection::port), "");
  EXPECT_EQ(model.get(&PluginSection::input_status), "");
  EXPECT_EQ(model.get(&SerialSection::cts_on_action), "");
  EXPECT_EQ(model.get(&SerialSection::dsr_off_action), "");
  EXPECT_EQ(model.get(&SerialSection::init_interval), "0");
  // Each of these stored switches takes the preset "1" when its line is missing.
  for (const char* section : {"SW_ENABLE_SERIAL", "SW_ENABLE_FILE", "SW_ENABLE_KB",
                              "SW_ENABLE_PLUGIN", "SW_ENABLE_TCP", "SW_ENABLE_VKB"}) {
    EXPECT_EQ(model.stored(section), "1") << section;
  }
  EXPECT_EQ(model.get(&TypingSection::char_delay), "0");
  // Lines 41 to 43 keep the text their controls had, line 44 has an empty preset.
  EXPECT_EQ(model.get(&ScaleSection::output), "{lbs}");
  EXPECT_EQ(model.get(&ScaleSection::mode), "When it is stable");
  EXPECT_EQ(model.stored("SW_IPOD"), "0");
  EXPECT_EQ(model.get(&ProgramSection::exit_password), "ZAP");
  // Lines 14 to 17 were in the file, so they were applied.
  EXPECT_FALSE(model.get(&OutputSection::serial));
}

TEST_F(GeneralCfgTest, OutputSwitchesAreLeftAloneOnceTheFileHasEnded) {
  std::vector<std::string> lines = general_cfg_lines(model);
  lines.resize(15);
  lines[13] = " 1 ";
  lines[14] = " 0 ";
  model.set(&OutputSection::tcp, true);
  model.set(&OutputSection::keyboard, false);

  load_general_cfg(lines, model);

  EXPECT_TRUE(model.get(&OutputSection::serial));
  EXPECT_FALSE(model.get(&OutputSection::file));
  EXPECT_TRUE(model.get(&OutputSection::tcp));
  EXPECT_FALSE(model.get(&OutputSection::keyboard));
}

TEST_F(GeneralCfgTest, AOneLetterParityIsWidenedAndMissingSerialFieldsReadEmpty) {
  // The one-letter parity E becomes "Even", and the fifth and sixth comma fields, which are
  // missing, read as empty.
  load_general_cfg(defaults_with(2, "9600,E,7,1"), model);
  EXPECT_EQ(model.get(&SerialSection::baud_rate), "9600");
  EXPECT_EQ(model.get(&SerialSection::parity), "Even");
  EXPECT_EQ(model.get(&SerialSection::data_bits), "7");
  EXPECT_EQ(model.get(&SerialSection::stop_bits), "1");
  EXPECT_EQ(model.get(&SerialSection::frame_timeout), "");
  EXPECT_EQ(model.get(&SerialSection::end_of_line), "");
}

TEST_F(GeneralCfgTest, AnEmptySerialLineLeavesTheSerialSettings) {
  model.set(&SerialSection::baud_rate, "19200");
  load_general_cfg(defaults_with(2, ""), model);
  EXPECT_EQ(model.get(&SerialSection::baud_rate), "19200");
}

TEST_F(GeneralCfgTest, BothLayoutLinesTrueEndOnTheLaterOne) {
  std::vector<std::string> lines = general_cfg_lines(model);
  lines[18] = "True";
  lines[19] = " true ";
  load_general_cfg(lines, model);
  EXPECT_TRUE(model.get(&TypingSection::azerty));
  EXPECT_FALSE(model.get(&TypingSection::qwerty));
}

struct ServerLineCase {
  std::string line;
  bool server_before;
  bool server_after;
};

class ServerLineTest : public GeneralCfgTest,
                       public ::testing::WithParamInterface<ServerLineCase> {};

TEST_P(ServerLineTest, ReadsWordsAndNumbersAndLeavesOtherTexts) {
  // Stores the server state before the load, so a line the parser does not recognise can be seen
  // to keep it.
  model.store_on(GetParam().server_before ? "SW_IP_CL_SE(1)" : "SW_IP_CL_SE(0)", true);
  load_general_cfg(defaults_with(13, GetParam().line), model);
  EXPECT_EQ(model.get(&TcpSection::server), GetParam().server_after);
  // Client is expected to be the opposite of server after every case.
  EXPECT_NE(model.get(&TcpSection::client), GetParam().server_after);
}

// Words are read without regard to case, -1 and 0 are read as numbers, and "maybe" leaves the
// earlier value in both directions.
INSTANTIATE_TEST_SUITE_P(
    Line13, ServerLineTest,
    ::testing::Values(ServerLineCase{"tRUE", false, true}, ServerLineCase{"False", true, false},
                      ServerLineCase{" -1 ", false, true}, ServerLineCase{" 0 ", true, false},
                      ServerLineCase{"maybe", true, true}, ServerLineCase{"maybe", false, false}),
    named_by(&ServerLineCase::line));

struct CharDelayCase {
  std::string line;
  std::string held;
};

class CharDelayTest : public GeneralCfgTest, public ::testing::WithParamInterface<CharDelayCase> {};

TEST_P(CharDelayTest, IsClampedToThreeSecondsAndNormalised) {
  load_general_cfg(defaults_with(38, GetParam().line), model);
  EXPECT_EQ(model.get(&TypingSection::char_delay), GetParam().held);
}

// 5 is clamped to 3, ".1" gains its leading zero, "abc" reads as 0, and " 3 " is trimmed to "3".
INSTANTIATE_TEST_SUITE_P(Line38, CharDelayTest,
                         ::testing::Values(CharDelayCase{"5", "3"}, CharDelayCase{".1", "0.1"},
                                           CharDelayCase{"abc", "0"}, CharDelayCase{"2.5", "2.5"},
                                           CharDelayCase{" 3 ", "3"}),
                         named_by(&CharDelayCase::line));

}  // namespace
}  // namespace tavrin
