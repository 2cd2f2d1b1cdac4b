// The on-screen buttons in the desktop program: loaded from DEFAULT_BUTTONS.CFG at start-up,
// added from the main window, saved by its Save, and removed with their file when the section
// is switched off.
#include "wiring/buttons_wiring.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "desktop_program_fixture.h"

namespace tavrin::testing {
namespace {

// SetUp writes DEFAULT_BUTTONS.CFG with two buttons before the program exists. It repeats the base
// SetUp with ButtonsWiring built in the middle, before app.start, so the file is loaded at
// start-up.
class ButtonsInTheProgram : public DesktopProgramTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_ / "Velmora.CFG");
    std::string file;
    for (const char* text : {"One", "Two"}) {
      // Each record is "000", the separator, the text, the separator, "x", then CR LF.
      file += std::string("000") + kButtonFieldSeparator + text + kButtonFieldSeparator + "x\r\n";
    }
    std::ofstream(configuration_file("DEFAULT_BUTTONS.CFG"), std::ios::binary) << file;
    program_.emplace(messages_);
    program_->install_channels();
    windows_ = std::make_unique<DesktopWindows>(program_->app, program_->core, program_->processor,
                                                channel_refs(*program_), input_, messages_);
    buttons_ = std::make_unique<ButtonsWiring>(*program_, windows_->logic(), messages_);
    ASSERT_TRUE(program_->app.start(parse_start_options(""), RunMode::Desktop, nullptr,
                                    root_.string(), windows_->password_host()));
    windows_->start();
  }
  void TearDown() override {
    // Reset first, since the wiring refers to the program and windows that the base TearDown
    // destroys.
    buttons_.reset();
    DesktopProgramTest::TearDown();
  }
  ButtonPanel& panel() { return buttons_->panel(); }

  std::unique_ptr<ButtonsWiring> buttons_;
};

TEST_F(ButtonsInTheProgram, LoadedAtStartAddedFromTheWindowSavedByItsSave) {
  ASSERT_EQ(panel().count(), 2u);
  EXPECT_EQ(panel().window(1)->record().text, "Two");
  unlock();
  QTest::mouseClick(control<QToolButton>("IMG_ADD_BUTTON"), Qt::LeftButton);
  ASSERT_EQ(panel().count(), 3u);
  // The third button is numbered by its index, 2.
  EXPECT_EQ(panel().window(2)->record().text, "Button Text 2");
  QTest::mouseClick(control<QAbstractButton>("B_SAVE"), Qt::LeftButton);
  // The file is polled for up to five seconds until the save appears in it.
  QTRY_VERIFY_WITH_TIMEOUT(
      read_file(configuration_file("DEFAULT_BUTTONS.CFG")).find("Button Text 2") !=
          std::string::npos,
      5000);
  const std::string saved = read_file(configuration_file("DEFAULT_BUTTONS.CFG"));
  // The first seven bytes are "000", the separator byte \xFB, then "One".
  EXPECT_EQ(saved.substr(0, 7), "000\xFBOne");
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 3);
}

TEST_F(ButtonsInTheProgram, SwitchingTheSectionOffRemovesTheButtonsAndTheirFile) {
  unlock();
  // One click switches the section off. That empties the panel and deletes the buttons file.
  QTest::mouseClick(control<QCheckBox>("SW_ENABLE_VKB"), Qt::LeftButton);
  EXPECT_FALSE(settings().get(&ProgramSection::buttons_enabled));
  EXPECT_EQ(panel().count(), 0u);
  EXPECT_FALSE(std::filesystem::exists(configuration_file("DEFAULT_BUTTONS.CFG")));
}

}  // namespace
}  // namespace tavrin::testing
