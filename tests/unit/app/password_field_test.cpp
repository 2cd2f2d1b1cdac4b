/*
 * Exercises the password field, which reacts to every change of its text. Matching the
 * configuration, built-in or service password unlocks the configuration, and the exit password
 * asks the host to end the program. Command words such as mouse, the finder words and SAVE_SKIN
 * ask the host for windows or actions. The host records each request as a word, and a save shows
 * up as GENERAL.CFG appearing on the fake file system. Matching ignores case, and because it runs
 * on every change, a word acts at its last letter.
 */
#include "app/password_field.h"

#include <gtest/gtest.h>

#include "catalogue_settings.h"
#include "fake_file_system.h"
#include "hand_edit.h"
#include "recording_password_host.h"
#include "virtual_event_loop.h"

namespace tavrin {
namespace {

const std::string kDir = "/drive/Velmora.CFG";

class PasswordFieldTest : public ::testing::Test {
 protected:
  PasswordFieldTest() {
    config.create_directories();
    // Loading first gives the field the catalogue's passwords to match against.
    config.load();
  }

  // Types the text one character at a time, as an operator does.
  void type(const std::string& text) {
    // Every prefix is handed to changed, so a word acts exactly when its last letter arrives.
    std::string field;
    for (const char c : text) {
      field += c;
      password.changed(field);
    }
  }
  bool saved() const { return files.exists(kDir + "/GENERAL.CFG"); }

  testing::VirtualEventLoop loop;
  testing::FakeFileSystem files;
  testing::CatalogueSettings model;
  LineSettings line_settings;
  Configuration config{model, line_settings, files, loop, DrivePaths("/drive"), nullptr};
  testing::RecordingPasswordHost host;
  PasswordField password{model, config, host, loop};
};

TEST_F(PasswordFieldTest, TheDefaultPasswordUnlocksAtItsLastLetterAndOneMoreLetterLocks) {
  const std::string typed = "open.settings.panel.ok";
  type(typed.substr(0, typed.size() - 1));
  EXPECT_FALSE(password.configuration_open());
  EXPECT_FALSE(files.exists(kDir + "/PASSWORD.TAG"));

  password.changed(typed);
  EXPECT_TRUE(password.configuration_open());
  // Unlocking writes PASSWORD.TAG, one time-stamp line ended by CR LF.
  EXPECT_EQ(files.read(kDir + "/PASSWORD.TAG"), "05/03/2024 08:00:00\r\n");

  // Adding a letter breaks the match, which locks the configuration again.
  password.changed(typed + "x");
  EXPECT_FALSE(password.configuration_open());
  EXPECT_FALSE(saved()) << "only an empty field saves";
  EXPECT_TRUE(testing::hand_edit_is_loaded(config, files, loop, model))
      << "the unlock started the reload check";
}

TEST_F(PasswordFieldTest, EmptyingTheFieldLocksAndSaves) {
  // Matching ignores case, so the capitals unlock as well.
  password.changed("OPEN.SETTINGS.PANEL.OK");
  ASSERT_TRUE(password.configuration_open());
  // A click locks and saves as an emptied field does, and asks for the buttons to start hiding.
  password.clicked();
  EXPECT_FALSE(password.configuration_open());
  EXPECT_TRUE(saved());
  EXPECT_TRUE(host.saw("start hide"));
}

TEST_F(PasswordFieldTest, TheBuiltInPasswordStillUnlocksAfterAChange) {
  model.set(&ProgramSection::configuration_password, "MINE");
  // The changed password unlocks; after emptying, the built-in one still does.
  password.changed("mine");
  EXPECT_TRUE(password.configuration_open());
  password.changed("");
  password.changed("open.settings.panel.ok");
  EXPECT_TRUE(password.configuration_open());
}

TEST_F(PasswordFieldTest, AnEmptiedConfigurationPasswordFallsBackToTheBuiltInOne) {
  model.set(&ProgramSection::configuration_password, "");
  EXPECT_EQ(model.get(&ProgramSection::configuration_password), "open.settings.panel.ok");
}

TEST_F(PasswordFieldTest, TheServicePasswordIsASettingAndAnEmptyOneIsNone) {
  password.changed("tolvek");
  EXPECT_TRUE(password.configuration_open());

  // With the service password emptied there is none, so neither the empty field nor the old word
  // unlocks.
  model.set(&ProgramSection::service_password, "");
  password.changed("");
  EXPECT_FALSE(password.configuration_open()) << "an empty field never unlocks";
  password.changed("TOLVEK");
  EXPECT_FALSE(password.configuration_open());
}

TEST_F(PasswordFieldTest, TheExitPasswordInLowerCaseEndsAtItsLastLetter) {
  type("za");
  EXPECT_FALSE(host.saw("end"));
  password.changed("zap");
  EXPECT_TRUE(host.saw("end"));
}

TEST_F(PasswordFieldTest, AnEmptyExitPasswordFallsBackToTheDefaultInsteadOfMatchingTheEmptyField) {
  // The empty field must not end the program; ZAP, the default, still does.
  model.set(&ProgramSection::exit_password, "");
  password.changed("");
  EXPECT_FALSE(host.saw("end"));
  password.changed("ZAP");
  EXPECT_TRUE(host.saw("end"));
}

TEST_F(PasswordFieldTest, MouseOpensItsWindowAndLeavesTheFormAsItWas) {
  password.changed("mouse");
  EXPECT_TRUE(host.saw("mouse"));
  EXPECT_FALSE(password.configuration_open());
  EXPECT_TRUE(host.saw("close help")) << "locked: help closed, panel hidden";

  password.changed("open.settings.panel.ok");
  host.requests.clear();
  // Blanks and case are ignored; while unlocked, only the mouse window and a button refresh are
  // asked for.
  password.changed(" Mouse ");
  EXPECT_EQ(host.requests, (std::vector<std::string>{"mouse", "refresh buttons"}));
  EXPECT_TRUE(password.configuration_open());
}

TEST_F(PasswordFieldTest, TheFinderWordsChooseTheFinderMode) {
  // bfinder turns field_button on and FFINDER turns it off, whatever the case.
  password.changed("bfinder");
  EXPECT_TRUE(model.get(&ProgramSection::field_button));
  password.changed("FFINDER");
  EXPECT_FALSE(model.get(&ProgramSection::field_button));
  EXPECT_TRUE(host.saw("finder"));
}

TEST_F(PasswordFieldTest, SaveSkinLeavesTheConfigurationLockedAndSaved) {
  password.changed("open.settings.panel.ok");
  // SAVE_SKIN saves the skin, clears the field, locks, and writes the configuration.
  password.changed("SAVE_SKIN");
  EXPECT_TRUE(host.saw("save skin"));
  EXPECT_TRUE(host.saw("clear"));
  EXPECT_FALSE(password.configuration_open());
  EXPECT_TRUE(saved());
}

TEST_F(PasswordFieldTest, TheStartUpEvaluationIsRefusedItsSaveByTheGate) {
  // With the gate at Loading, the empty field still locks, but its save is refused.
  config.set_save_gate(Configuration::SaveGate::Loading);
  password.changed("");
  EXPECT_FALSE(password.configuration_open());
  EXPECT_FALSE(saved());
}

}  // namespace
}  // namespace tavrin
