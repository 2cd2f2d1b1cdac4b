// The filter editor, the debugger and the converter with their real widgets,
// driven by control name under the offscreen platform.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <cstdio>

#include "desktop_program_fixture.h"

namespace tavrin {
namespace {

using testing::read_file;

// Fixture for every test here: each one starts from the base fixture's program, unlocked, and
// reaches widgets by object name. A missing name fails the test but lets it continue, and the
// helper returns nullptr.
class ToolsWidgetTest : public testing::DesktopProgramTest {
 protected:
  void SetUp() override {
    DesktopProgramTest::SetUp();
    // Runs only after the base SetUp, which builds the program that unlock() acts on.
    unlock();
  }

  // A window of its own (the detached windows, the converter), found by its control name.
  static QWidget* top_level(const char* name) {
    // Only top-level widgets are searched, so a detached window is found only if it exists as its
    // own window. ADD_FAILURE marks the test failed without stopping it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == name) return widget;
    }
    ADD_FAILURE() << name;
    return nullptr;
  }
  template <typename Widget>
  static Widget* inside(QWidget* window, const char* name) {
    // findChild searches recursively, so the control may sit at any depth in the window.
    Widget* found = window->findChild<Widget*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Lets the event loop run until the condition holds or the time is up.
  template <typename Condition>
  static bool wait_until(Condition condition, int timeout_ms) {
    QElapsedTimer clock;
    clock.start();
    // The condition is checked before the clock, so one that already holds returns true at once.
    // Otherwise events run in 5 ms steps, and the wait may pass the timeout by one step.
    while (!condition()) {
      if (clock.elapsed() > timeout_ms) return false;
      QTest::qWait(5);
    }
    return true;
  }
  static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void open_panel(const char* opener) { click(control<QAbstractButton>(opener)); }
  // The texts a list shows, top down.
  static QStringList rows(QListView* list) {
    QStringList texts;
    // Reads the model rather than the view, at the view's model column. For the replacement list,
    // which shows column 1, the texts come from column 1.
    const QAbstractItemModel& model = *list->model();
    for (int row = 0; row < model.rowCount(); ++row) {
      texts << model.index(row, list->modelColumn()).data().toString();
    }
    return texts;
  }
  // This is -1 when the list has no current index.
  static int current_row(QListView* list) { return list->currentIndex().row(); }
  // What the built program's filter makes of one line with the saved configuration.
  static std::string filtered(const std::string& line) {
    // The line goes inside shell single quotes, and printf adds the newline, so the filter reads
    // exactly one line. TAVRIN_BINARY joins the literals at compile time.
    const std::string command = "printf '%s\\n' '" + line + "' | " TAVRIN_BINARY " --filter";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    if (pipe != nullptr) ::pclose(pipe);
    return output;
  }
};

TEST_F(ToolsWidgetTest, ARuleAddedInTheEditorIsSavedByOkAndAppliedByTheFilter) {
  open_panel("B_CFG_DATA_FILTERING");
  ASSERT_TRUE(control<QWidget>("FR_CFG_FILTERING")->isVisible());
  // Queued replies to the two prompts B_ADD opens, in order: the search text, then its
  // replacement.
  input_.answers = {"12", "twelve"};
  click(control<QPushButton>("B_ADD"));
  EXPECT_EQ(rows(control<QListView>("LST_TOUCHES(0)")), QStringList{"12"});
  EXPECT_EQ(rows(control<QListView>("LST_TOUCHES(1)")), QStringList{"twelve"});
  QTest::keyClicks(control<QLineEdit>("INP_PREFIX"), "<");
  input_.answers = {"13"};
  click(control<QPushButton>("B_ADD_REMOVE_CAR"));
  EXPECT_EQ(rows(control<QListWidget>("LST_REMOVE_CAR")), QStringList{"13"});

  click(control<QPushButton>("B_OK_DIALOG(5)"));
  EXPECT_FALSE(control<QWidget>("FR_CFG_FILTERING")->isVisible());
  // OK writes the search strings, each ending in CRLF.
  EXPECT_EQ(read_file(configuration_file("TOUCHE_INP.CFG")), "12\r\n");
  // Worked case: with prefix "<" and the rule 12→twelve, "a12b" becomes "<atwelveb". The removal
  // rule for 13 finds nothing to remove.
  EXPECT_EQ(filtered("a12b"), "<atwelveb\n");
}

TEST_F(ToolsWidgetTest, ClickingARowSelectsItsPairAndTheDetachedWindowMirrorsEdits) {
  open_panel("B_CFG_DATA_FILTERING");
  for (const char* search : {"A", "B", "C"}) {
    input_.answers = {search, std::string(search) + "1"};
    click(control<QPushButton>("B_ADD"));
  }
  auto* search = control<QListView>("LST_TOUCHES(0)");
  auto* replacement = control<QListView>("LST_TOUCHES(1)");
  // Uses index(1, 1) because the replacement list displays column 1 of the shared model.
  QTest::mouseClick(replacement->viewport(), Qt::LeftButton, {},
                    replacement->visualRect(replacement->model()->index(1, 1)).center());
  EXPECT_EQ(current_row(search), 1);
  EXPECT_TRUE(search->selectionModel()->isSelected(search->model()->index(1, 0)))
      << "the pair is selected in both lists";
  // Selecting a pair also stores its search text in the settings.
  EXPECT_EQ(settings().get(&ProcessingSection::search), "B");
  EXPECT_EQ(control<QPushButton>("B_TEST_SEND")->toolTip(), "B1")
      << "the debugger's delayed send shows the selected replacement";

  click(control<QToolButton>("B_MAX_CFG_FILTERING"));
  QWidget* detached = top_level("F_DATA_FILTERING");
  ASSERT_TRUE(detached->isVisible());
  auto* detached_search = inside<QListView>(detached, "LST_TOUCHES(0)");
  EXPECT_EQ(rows(detached_search), rows(search));
  EXPECT_EQ(current_row(detached_search), 1);

  // Moves the selected pair up, so B goes from row 1 to row 0, and the current row follows it.
  click(control<QToolButton>("B_SEARCH_MOVE(0)"));
  EXPECT_EQ(rows(detached_search), (QStringList{"B", "A", "C"}));
  EXPECT_EQ(current_row(detached_search), 0);
  // The empty replacement is still added. It shows up as the final bare CRLF in TOUCHE_OUT.CFG.
  input_.answers = {"D", ""};
  click(inside<QPushButton>(detached, "B_ADD"));
  EXPECT_EQ(rows(search), (QStringList{"B", "A", "C", "D"}));
  QTest::keyClicks(inside<QLineEdit>(detached, "INP_SUFFIX"), ">");
  EXPECT_EQ(control<QLineEdit>("INP_SUFFIX")->text(), ">");

  auto* pin = inside<QToolButton>(detached, "B_MAX_DATA_FILTERING");
  // The tag flips from "0" to "1", but the window does not gain the stay-on-top flag.
  EXPECT_EQ(pin->property("tag").toString(), "0");
  click(pin);
  EXPECT_EQ(pin->property("tag").toString(), "1");
  EXPECT_FALSE(detached->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  // Closing the detached window writes both files in the reordered order, D included.
  detached->close();
  EXPECT_EQ(read_file(configuration_file("TOUCHE_INP.CFG")), "B\r\nA\r\nC\r\nD\r\n");
  EXPECT_EQ(read_file(configuration_file("TOUCHE_OUT.CFG")), "B1\r\nA1\r\nC1\r\n\r\n");
}

TEST_F(ToolsWidgetTest, TheTestSendShowsItsReceptionAndEmissionLines) {
  open_panel("B_CFG_DEBUGGER");
  auto* box = control<QComboBox>("INP_TST_CMD");
  box->setFocus();
  box->lineEdit()->selectAll();
  QTest::keyClicks(box->lineEdit(), "hello");
  click(control<QPushButton>("B_TEST_SEND_NOW"));
  auto* log = control<QListWidget>("LST_DEBUG");
  // Exactly one reception line must appear, and in decimal, the display selected at the start.
  EXPECT_TRUE(
      wait_until([&] { return rows(log).filter("RX ALL:hello = DEC:").size() == 1; }, 2000));
  EXPECT_TRUE(wait_until(
      [&] { return !rows(log).filter(QRegularExpression("^TX .*hello")).isEmpty(); }, 2000));
  // An immediate send does not lock the window, unlike the countdown send.
  EXPECT_TRUE(window().isEnabled());

  click(control<QRadioButton>("SW_DEBUG_DISPLAY(1)"));
  QTest::keyClick(box, Qt::Key_Return);  // Enter sends at once too
  // With display 1, bytes are shown in hex: 'h' is 0x68 and 'e' is 0x65.
  EXPECT_TRUE(wait_until(
      [&] { return rows(log).filter("RX ALL:hello = HEX:[68][65]").size() == 1; }, 2000));
}

TEST_F(ToolsWidgetTest, TheCountdownLocksTheWindowAndShowsTheCount) {
  open_panel("B_CFG_DEBUGGER");
  settings().set(&ProcessingSection::test_command, "later");
  auto* later = control<QPushButton>("B_TEST_SEND");
  click(later);
  // The button shows the remaining count, starting at 10. The window is disabled and the button is
  // red while the countdown runs.
  EXPECT_EQ(later->text(), "10");
  EXPECT_FALSE(window().isEnabled());
  EXPECT_EQ(later->palette().color(QPalette::Button), QColor(0xFF, 0x80, 0x80));
  settings().set(&ProcessingSection::test_command,
                 "");  // emptied: the countdown ends at once, nothing is sent
  // Three seconds leaves room for the countdown's own timer to notice the empty command.
  EXPECT_TRUE(wait_until([&] { return window().isEnabled(); }, 3000));
  EXPECT_EQ(later->text(), "Send after 10 seconds:");
  EXPECT_TRUE(rows(control<QListWidget>("LST_DEBUG")).filter("RX ALL:").isEmpty());
}

TEST_F(ToolsWidgetTest, TheDetachedDebuggerStartsWithTheLogAndClearsBoth) {
  open_panel("B_CFG_DEBUGGER");
  for (int i = 0; i < 150; ++i) program_->core.trace.write("line " + std::to_string(i), "RX TCP:");
  click(control<QToolButton>("B_ZOOM_DEBUG"));
  QWidget* detached = top_level("F_DEBUG");
  ASSERT_TRUE(detached->isVisible());
  auto* detached_log = inside<QListWidget>(detached, "LST_DEBUG");
  auto* log = control<QListWidget>("LST_DEBUG");
  EXPECT_EQ(detached_log->count(), 100);
  // The main log holds the same 100 rows, so it is capped the same way.
  EXPECT_EQ(rows(detached_log), rows(log));
  EXPECT_EQ(detached_log->item(0)->text().left(13), "RX TCP:line 5");

  // Clearing from the detached window empties the main log too.
  click(inside<QToolButton>(detached, "B_DEBUG_CLR"));
  EXPECT_EQ(detached_log->count(), 0);
  EXPECT_EQ(log->count(), 0);
}

TEST_F(ToolsWidgetTest, TheConverterOpensFromTheDebuggerAndConverts) {
  open_panel("B_CFG_DEBUGGER");
  click(control<QToolButton>("B_CNV_HEX_DEC_BIN"));
  QWidget* converter = top_level("F_CNV_DEC_HEX_BIN");
  ASSERT_TRUE(converter->isVisible());
  EXPECT_EQ(converter->windowTitle(), "HEX or BIN  Converter Tool");
  // Converts the box's starting content, without any edit.
  click(inside<QPushButton>(converter, "B_CONVERT"));
  EXPECT_EQ(inside<QLineEdit>(converter, "INP_TO")->text(),
            "{ASCII:0}{ASCII:68}{ASCII:255}{ASCII:255}{ASCII:255}{ASCII:255}");
  // The second source mode reads "13 10" as space-separated numbers, giving one ASCII token each.
  click(inside<QRadioButton>(converter, "SW_FROM(2)"));
  inside<QLineEdit>(converter, "INP_FROM")->setText("13 10");
  click(inside<QPushButton>(converter, "B_CONVERT"));
  EXPECT_EQ(inside<QLineEdit>(converter, "INP_TO")->text(), "{ASCII:13}{ASCII:10}");
}

TEST_F(ToolsWidgetTest, EveryControlOfTheToolWindowsHasANameAndAnAccessibleName) {
  // The three windows are looked up without opening them, so they must already be top-level
  // widgets, hidden or not.
  for (const char* name : {"F_DATA_FILTERING", "F_DEBUG", "F_CNV_DEC_HEX_BIN"}) {
    QWidget* window = top_level(name);
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      // Only buttons and item views are checked. A widget in another window, such as a combo box's
      // drop-down, and Qt's internal "qt_" children are skipped.
      const bool control = qobject_cast<QAbstractButton*>(widget) != nullptr ||
                           qobject_cast<QAbstractItemView*>(widget) != nullptr;
      // A box's drop-down list is a window of its own, part of the named box.
      if (!control || widget->window() != window || widget->objectName().startsWith("qt_")) {
        continue;
      }
      EXPECT_FALSE(widget->objectName().isEmpty()) << name;
      EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
    }
  }
}

}  // namespace
}  // namespace tavrin
