// The tool windows the operator words open, as real widgets under the
// offscreen platform, on a simulated desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "desktop_program_fixture.h"
#include "recording_desktop_events.h"

namespace tavrin {
namespace {

// Starts the full program, then attaches the tool windows to fakes: a mouse, front windows, a
// tracker over them, applications and a clipboard. A tool opens when its word is typed into the
// password field.
class DesktopToolsWidgetTest : public testing::DesktopProgramTest {
 protected:
  void SetUp() override {
    DesktopProgramTest::SetUp();
    windows_->attach_tools(program_->loop, messages_,
                           {&mouse_, &front_, &tracker_, &applications_, &clipboard_});
  }

  void type_word(const char* word) {
    auto* field = control<QLineEdit>("INP_PASS");
    // Cleared first, so each word is typed on its own and not appended to the last one.
    field->clear();
    QTest::keyClicks(field, word);
  }
  template <typename Widget>
  static Widget* tool_control(const char* window, const char* name) {
    // Tool windows are top-level widgets and not children of the main window, so they are searched
    // by object name.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() != window) continue;
      if (auto* found = top->findChild<Widget*>(name)) return found;
    }
    ADD_FAILURE() << window << " has no " << name;
    return nullptr;
  }
  static QWidget* tool_window(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == name) return top;
    }
    return nullptr;
  }

  testing::RecordingMouse mouse_;
  testing::SimulatedFrontWindows front_;
  // Declared after front_, which it is built from.
  FrontWindowTracker tracker_{front_, nullptr};
  testing::SimulatedApplications applications_;
  testing::FakeClipboard clipboard_;
};

TEST_F(DesktopToolsWidgetTest, MouseOpensThePositionWindowAndTheConfigurationStaysLocked) {
  // At 15 twips per pixel, the window's corner (100, 200) is 1500, 3000 twips. The mouse at (110,
  // 190) reads 1650, 2850 on screen, and 10, −10 pixels from the window, which is 150, −150 twips.
  front_.bring_to_front(front_.add("Order Entry", 100, 200));  // 1500, 3000 twips
  mouse_.position = {110, 190};
  type_word("mouse");
  QWidget* window = tool_window("F_MOUSE");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Mouse Position");
  EXPECT_EQ(tool_control<QLabel>("F_MOUSE", "AFF_POS_SCR(0)")->text(), "1650");
  EXPECT_EQ(tool_control<QLabel>("F_MOUSE", "AFF_POS_SCR(1)")->text(), "2850");
  EXPECT_EQ(tool_control<QLabel>("F_MOUSE", "AFF_POS_WIN(0)")->text(), "150");
  EXPECT_EQ(tool_control<QLabel>("F_MOUSE", "AFF_POS_WIN(1)")->text(), "-150");
  // Opening a tool by its word does not unlock the configuration.
  EXPECT_FALSE(program_->app.password_field().configuration_open());
}

TEST_F(DesktopToolsWidgetTest, BfinderListsTheButtonsAndADoubleClickCopiesTheCommand) {
  front_.bring_to_front(front_.add("Order Entry - Main"));
  const long order = applications_.add_window("Order Entry - Main");
  applications_.add_control(order, 0, "label");
  applications_.add_button(order, 3, "Save");
  const long cancel = applications_.add_button(order, 4, "Cancel");
  applications_.add_control(order, 5, "Customer");
  type_word("bfinder");
  QWidget* finder = tool_window("F_FieldF");
  ASSERT_NE(finder, nullptr);
  EXPECT_EQ(finder->windowTitle(), "Tavrin BUTTON FINDER");
  EXPECT_EQ(tool_control<QLabel>("F_FieldF", "AFF_WIN_MAIN")->text(), "Order Entry - Main");
  auto* list = tool_control<QListWidget>("F_FieldF", "List1");
  // Only the two buttons are listed, each as "text = id"; the label and the Customer control are
  // left out.
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), "Cancel = 4");

  list->setCurrentRow(1);
  tool_control<QPushButton>("F_FieldF", "B_FIND")->click();
  // B_FIND clicks the selected button through the applications service.
  EXPECT_EQ(applications_.actions, (std::vector<std::string>{"click " + std::to_string(cancel)}));

  emit list->itemDoubleClicked(list->item(1));
  // The copied command uses the title's first word, "Order", and the button's id 4. A message is
  // also shown.
  EXPECT_EQ(clipboard_.text(), "{CLICK_BUTTON[Order,4]}");
  ASSERT_FALSE(messages_.shown.empty());

  type_word("ffinder");  // the same window again, in field mode
  EXPECT_EQ(finder->windowTitle(), "Tavrin FIELD FINDER");
  EXPECT_EQ(tool_control<QPushButton>("F_FieldF", "B_FIND")->text(), "FIELDS INDENTIFICATION");
  ASSERT_EQ(list->count(), 1);
  // In field mode the list holds only the control that is not a button or label, id 5.
  EXPECT_EQ(list->item(0)->text(), "5");
}

}  // namespace
}  // namespace tavrin
