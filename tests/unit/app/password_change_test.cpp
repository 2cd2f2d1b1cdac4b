/*
 * Runs the flow that asks for a new configuration password and then an exit password, feeding
 * scripted answers to an input box and recording every error shown. Each answer is stored trimmed
 * and in capitals. The exit question is asked again while its answer equals the configuration
 * password or is a beginning of it. The fixture defines the setting catalogue and creates the
 * configuration folders on a fake file system, so a finished change shows up as a written
 * GENERAL.CFG.
 */
#include "presenters/password_change.h"

#include <gtest/gtest.h>

#include "config_files/setting_catalogue.h"
#include "fake_desktop_services.h"
#include "fake_file_system.h"
#include "recording_message_box.h"
#include "virtual_event_loop.h"

namespace tavrin {
namespace {

const std::string kSame = "Error: The Configuration password must be different from that to Exit !";
const std::string kBeginning =
    "Error: The beginning of the Exit password must be different or longer from that to "
    "Configured !";

class PasswordChangeTest : public ::testing::Test {
 protected:
  PasswordChangeTest() {
    define_settings(model);
    config.create_directories();
  }

  // Answers are handed out in order, one per question; here an empty answer plays a cancelled
  // question.
  void change(std::deque<std::string> answers) {
    input.answers = std::move(answers);
    change_passwords(model, config, input, messages);
  }

  testing::VirtualEventLoop loop;
  testing::FakeFileSystem files;
  testing::RecordingMessageBox messages;
  testing::ScriptedInputBox input;
  SettingsModel model;
  LineSettings line_settings;
  Configuration config{model, line_settings, files, loop, DrivePaths("/drive"), &messages};
};

TEST_F(PasswordChangeTest, NewPasswordsAreStoredTrimmedInCapitalsAndSaved) {
  change({" secret ", "bye"});
  EXPECT_EQ(model.get(&ProgramSection::configuration_password), "SECRET");
  EXPECT_EQ(model.get(&ProgramSection::exit_password), "BYE");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(files.exists("/drive/Velmora.CFG/GENERAL.CFG"));
  ASSERT_EQ(input.questions.size(), 2u);
  EXPECT_EQ(input.questions[0].title, "Password");
  EXPECT_EQ(input.questions[0].default_answer, "open.settings.panel.ok");
  EXPECT_EQ(input.questions[1].default_answer, "ZAP");
}

TEST_F(PasswordChangeTest, AnExitPasswordEqualToTheConfigurationPasswordIsAskedAgain) {
  // "Secret" becomes SECRET, so it equals the configuration password and is refused.
  change({"secret", "Secret", "out"});
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kSame}));
  EXPECT_EQ(model.get(&ProgramSection::exit_password), "OUT");
}

TEST_F(PasswordChangeTest,
       AnExitPasswordThatBeginsTheConfigurationPasswordIsRefusedButALongerOneIsNot) {
  // "SEC" is a beginning of SECRET and is refused, while "SECRETS" also starts with SECRET but is
  // longer and passes.
  change({"secret", "sec", "secrets"});
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kBeginning}));
  EXPECT_EQ(model.get(&ProgramSection::exit_password), "SECRETS");
}

TEST_F(PasswordChangeTest, ACancelledExitQuestionIsAskedUntilAnExitPasswordIsGiven) {
  // Each empty answer is a beginning of SECRET, so each one brings the same error.
  change({"secret", "", "", "quit"});
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kBeginning, kBeginning}));
  EXPECT_EQ(model.get(&ProgramSection::exit_password), "QUIT");
}

TEST_F(PasswordChangeTest,
       WithTheFirstQuestionCancelledTheExitPasswordIsComparedWithTheOneInForce) {
  model.set(&ProgramSection::configuration_password, "SECRET");
  // The first empty answer keeps SECRET in force; "secret" and then "SEC" are refused against it.
  change({"", "secret", "SEC", "stop"});
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kSame, kBeginning}));
  EXPECT_EQ(model.get(&ProgramSection::configuration_password), "SECRET");
  EXPECT_EQ(model.get(&ProgramSection::exit_password), "STOP");
}

}  // namespace
}  // namespace tavrin
