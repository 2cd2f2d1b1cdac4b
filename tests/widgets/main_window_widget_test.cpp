// The main window's real widgets, found by their control names and driven
// with QTest under the offscreen platform, on the real file channel and
// configuration files in a temporary drive root.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "desktop_program_fixture.h"
#include "fake_desktop_services.h"
#include "ui/desktop_windows.h"
#include "ui/flow_widgets.h"
#include "wiring/program.h"
#include "wiring/status_wiring.h"
#include "wiring/usb_wiring.h"

namespace tavrin {
namespace {

using MainWindowWidgetTest = testing::DesktopProgramTest;
using testing::read_file;

// Unlocks at the password's last letter. The picture appears, the field turns green, the window
// grows, and the field shows one star per letter: 22 for "open.settings.panel.ok". One more letter
// locks it again and restores the height.
TEST_F(MainWindowWidgetTest, TypingThePasswordUnlocksAtItsLastLetterAndOneMoreLocks) {
  auto* field = control<QLineEdit>("INP_PASS");
  QWidget* picture = control<QWidget>("FR_MAIN");
  const int locked_height = window().height();
  QTest::keyClicks(field, "open.settings.panel.o");
  EXPECT_FALSE(picture->isVisible());
  QTest::keyClicks(field, "k");
  EXPECT_TRUE(picture->isVisible());
  EXPECT_EQ(field->palette().color(QPalette::Base), QColor(0x80, 0xFF, 0x80));
  EXPECT_GT(window().height(), locked_height);
  EXPECT_EQ(field->displayText(), QString(22, '*'));

  QTest::keyClicks(field, "x");
  EXPECT_FALSE(picture->isVisible());
  EXPECT_EQ(window().height(), locked_height);
}

TEST_F(MainWindowWidgetTest, ADirectionSwitchSendsTheNextLineToTheFile) {
  unlock();
  // The raw stored "0" turns the file direction switch off before the test clicks it.
  settings().store("SW_OUTPUT(1)", "0");  // the file is read
  auto* file_switch = control<DirectionSwitch>("SW_OUTPUT_PIC(1)");
  ASSERT_FALSE(file_switch->on());

  QTest::mouseClick(file_switch, Qt::LeftButton);
  EXPECT_TRUE(file_switch->on());
  EXPECT_TRUE(settings().get(&OutputSection::file));
  std::string line = "HELLO";
  // With the switch on, the line goes to FILE_IN_OUT.TXT in the root, which is polled for up to
  // five seconds.
  program_->processor.process_line(line, Source::All);
  const auto written = root_ / "FILE_IN_OUT.TXT";
  QTRY_VERIFY_WITH_TIMEOUT(read_file(written) == "HELLO", 5000);

  QTest::mouseClick(file_switch, Qt::LeftButton);
  EXPECT_FALSE(file_switch->on());
  EXPECT_FALSE(settings().get(&OutputSection::file));
}

TEST_F(MainWindowWidgetTest, ATcpPortChangedInItsPanelIsSavedByOk) {
  unlock();
  QTest::mouseClick(control<QToolButton>("B_CFG_TCPIP"), Qt::LeftButton);
  QWidget* panel = control<QWidget>("FR_CFG_TCPIP");
  ASSERT_TRUE(panel->isVisible());
  auto* port = control<QLineEdit>("INP_IP_PORT");
  port->selectAll();
  QTest::keyClicks(port, "4444");
  QTest::mouseClick(control<QPushButton>("B_OK_DIALOG(1)"), Qt::LeftButton);
  EXPECT_FALSE(panel->isVisible());

  // Line 12 holds the port; the file keeps its 45 CR LF lines.
  const std::string general = read_file(configuration_file("GENERAL.CFG"));
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  // Splits on CR LF. start reaches the file's end only if the last line ends with CR LF too.
  for (auto end = general.find("\r\n"); end != std::string::npos;
       start = end + 2, end = general.find("\r\n", start)) {
    lines.push_back(general.substr(start, end - start));
  }
  EXPECT_EQ(start, general.size()) << "every line ends with CR LF";
  ASSERT_EQ(lines.size(), 45u);
  EXPECT_EQ(lines[11], "4444");
}

TEST_F(MainWindowWidgetTest, NewPasswordsFromTheKeyButtonAreSavedAndOpenTheNextTime) {
  unlock();
  input_.answers = {" shelf.seven ", "bye"};
  QTest::mouseClick(control<QToolButton>("B_PASSWORD_EDIT"), Qt::LeftButton);
  ASSERT_EQ(input_.questions.size(), 2u);
  const std::string general = read_file(configuration_file("GENERAL.CFG"));
  EXPECT_NE(general.find("\r\nSHELF.SEVEN\r\n"), std::string::npos);
  EXPECT_TRUE(general.ends_with("\r\nBYE\r\n"));

  auto* field = control<QLineEdit>("INP_PASS");
  QTest::mouseClick(field, Qt::LeftButton);  // a click empties the field: locked
  EXPECT_FALSE(program_->app.password_field().configuration_open());
  QTest::keyClicks(field, "Shelf.Seven");
  EXPECT_TRUE(program_->app.password_field().configuration_open());
}

TEST_F(MainWindowWidgetTest, TheManualLinksOpenTheManualInAWindowOfItsOwnAtTheirPage) {
  struct Link {
    const char* panel_button;  // opens the panel that holds the link, or nullptr
    const char* link;
    const char* page;
  };
  // Each entry names the panel to open first, the link, and the manual page the link must open.
  const Link links[] = {{nullptr, "PIC_MAN", "index.md"},
                        {"B_CFG_DATA_FILTERING", "B_HELP_PREF_SUF(0)", "filter-table.md"},
                        {"B_CFG_DEBUGGER", "PIC_MANUAL_SMALL", "main-window.md"}};
  unlock();
  for (const Link& link : links) {
    if (link.panel_button)
      QTest::mouseClick(control<QToolButton>(link.panel_button), Qt::LeftButton);
    QTest::mouseClick(control<QAbstractButton>(link.link), Qt::LeftButton);
    QWidget* manual = nullptr;
    // The manual is a top-level window, so it is looked up by name among them.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == "F_MANUAL") manual = widget;
    }
    ASSERT_NE(manual, nullptr) << link.link;
    EXPECT_TRUE(manual->isVisible()) << link.link;
    auto* page = manual->findChild<QTextBrowser*>("TXT_MANUAL");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->source().fileName().toStdString(), link.page) << link.link;
    EXPECT_FALSE(page->toPlainText().isEmpty()) << link.link;
  }
}

TEST_F(MainWindowWidgetTest, OnePanelAtATime) {
  unlock();
  QTest::mouseClick(control<QToolButton>("B_CFG_FILE"), Qt::LeftButton);
  // Opening the keyboard panel hides the file panel.
  QTest::mouseClick(control<QToolButton>("B_CFG_KB"), Qt::LeftButton);
  EXPECT_FALSE(control<QWidget>("FR_CFG_FILE")->isVisible());
  EXPECT_TRUE(control<QWidget>("FR_CFG_KB")->isVisible());
}

// The keyboard panel says how lines are typed: here nothing can type, and it says why; when a
// backend stops typing later, the panel follows.
TEST_F(MainWindowWidgetTest, TheKeyboardPanelShowsTheChosenBackendAndWhyNothingTypes) {
  // DISPLAY is saved, and both display variables are cleared while the backend is chosen, so no
  // backend can type. DISPLAY is put back afterwards.
  const std::optional<std::string> display =
      std::getenv("DISPLAY") ? std::optional<std::string>(std::getenv("DISPLAY")) : std::nullopt;
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  show_keyboard_backend(*program_, windows_->window());
  program_->install_keyboard();
  if (display) ::setenv("DISPLAY", display->c_str(), 1);

  unlock();
  QTest::mouseClick(control<QToolButton>("B_CFG_KB"), Qt::LeftButton);
  auto* backend = control<QLabel>("AFF_KB_BACKEND");
  ASSERT_TRUE(backend->isVisible());
  EXPECT_EQ(backend->text().toStdString(),
            "none: no display (DISPLAY is not set; the desktop session's environment lacks it)");
  EXPECT_EQ(backend->accessibleName(), "Typing through");
  EXPECT_EQ(backend->accessibleDescription(), backend->text()) << "a screen reader says it too";
  // The label must fit inside the panel and overlap neither the target field nor the OK button.
  const QRect panel = control<QWidget>("FR_CFG_KB")->rect();
  EXPECT_TRUE(panel.contains(backend->geometry())) << "the whole text lies inside the panel";
  EXPECT_FALSE(backend->geometry().intersects(control<QWidget>("INP_TARGET_WIN")->geometry()));
  EXPECT_FALSE(backend->geometry().intersects(control<QWidget>("B_OK_DIALOG(3)")->geometry()));

  // When a backend stops, the label shows the reason it gave.
  program_->keyboard_ended("the RemoteDesktop portal closed the session");
  EXPECT_EQ(backend->text().toStdString(), "none: the RemoteDesktop portal closed the session");
  // Saves a picture of the panel only when TAVRIN_TEST_PICTURES names a directory.
  if (const char* pictures = std::getenv("TAVRIN_TEST_PICTURES")) {
    control<QWidget>("FR_CFG_KB")->grab().save(QString(pictures) + "/keyboard_panel.png");
  }
}

TEST_F(MainWindowWidgetTest, SwitchingASectionOffCoversIt) {
  unlock();
  auto* enable = control<QCheckBox>("SW_ENABLE_TCP");
  // The cover for the TCP section; with the section off, it also disables the section's controls.
  QWidget* cover = control<QWidget>("BOX_CACHE(2)");
  ASSERT_TRUE(enable->isChecked());
  EXPECT_FALSE(cover->isVisible());
  QTest::mouseClick(enable, Qt::LeftButton);
  EXPECT_FALSE(settings().get(&TcpSection::enabled));
  EXPECT_TRUE(cover->isVisible());
  EXPECT_TRUE(enable->isVisible()) << "the switch stays reachable above its cover";
  EXPECT_TRUE(enable->isEnabled());
  EXPECT_FALSE(control<QWidget>("B_CFG_TCPIP")->isEnabled()) << "nor the keyboard reaches it";
  EXPECT_FALSE(control<QWidget>("SW_OUTPUT_PIC(2)")->isEnabled());
  QTest::mouseClick(enable, Qt::LeftButton);
  EXPECT_FALSE(cover->isVisible());
  EXPECT_TRUE(control<QWidget>("B_CFG_TCPIP")->isEnabled());
}

TEST_F(MainWindowWidgetTest, AMissingSerialPortShowsARedPortBoxAndABlinkingArrow) {
  unlock();
  // Port 1 links to nothing: the channel reports its error state, and the
  // views follow each change without asking.
  auto* arrow = control<QWidget>("FLECHE_SERIAL");
  EXPECT_EQ(arrow->toolTip(), "Serial Port ERROR !");
  // Visible, hidden, visible again, each within three seconds: the arrow blinks.
  QTRY_VERIFY_WITH_TIMEOUT(arrow->isVisible(), 3000);
  QTRY_VERIFY_WITH_TIMEOUT(!arrow->isVisible(), 3000);
  QTRY_VERIFY_WITH_TIMEOUT(arrow->isVisible(), 3000);
  auto* port = control<QComboBox>("INP_COMMPORT");
  EXPECT_EQ(port->palette().color(QPalette::Base), QColor(0xFF, 0x80, 0x80));
  EXPECT_EQ(port->toolTip(), "Serial Port ERROR !");
}

// The port box's list shows each port with what it is; picking one makes it
// the serial port.
TEST_F(MainWindowWidgetTest, ThePortListShowsMissingPortsAndAPickSetsThePortNumber) {
  unlock();
  // A one-byte file linked as COM3, next to COM1's link to nothing, so the list shows one missing
  // port and one present.
  std::ofstream(root_ / "device3").put('\0');
  std::filesystem::create_symlink(root_ / "device3", root_ / "ports" / "COM3");
  auto* port = control<QComboBox>("INP_COMMPORT");
  port->showPopup();
  auto* list = port->findChild<QMenu*>("INP_COMMPORT_LIST");
  ASSERT_NE(list, nullptr);
  QAction* third = nullptr;
  QStringList texts;
  for (QAction* action : list->actions()) {
    texts << action->text();
    if (action->text() == "3") third = action;
  }
  EXPECT_TRUE(
      texts.contains("1  missing: " + QString::fromStdString((root_ / "no-device").string())))
      << texts.join(" | ").toStdString();
  ASSERT_NE(third, nullptr) << texts.join(" | ").toStdString();
  third->trigger();
  EXPECT_EQ(settings().get(&SerialSection::port), "3");
  EXPECT_EQ(port->currentText(), "3");
  list->close();
}

TEST_F(MainWindowWidgetTest, TheScaleFrameFollowsTheScaleStatusWithoutAsking) {
  unlock();
  // USBSCALE as the port replaces the serial frame with the USB scale frame.
  settings().set(&ScaleSection::output, "{lbs}{TAB}{oz}{ENTER}");
  settings().set(&SerialSection::port, "USBSCALE");
  auto* frame = control<QWidget>("FR_USB_IN");
  auto* serial = control<QWidget>("FR_SERIAL_IN");
  auto* status = control<QLabel>("AFF_USBSCALE_STATUS");
  EXPECT_TRUE(frame->isVisibleTo(frame->parentWidget()));
  EXPECT_FALSE(serial->isVisibleTo(serial->parentWidget()));
  EXPECT_EQ(status->text(), "... Search Scale ...");
  EXPECT_EQ(status->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x80));

  // A stable report: status, tooltip without the weight, green label and port box.
  program_->usb->scale().decode({0x04, 0x0B, -1, 300});  // 30.0 oz
  // With this output pattern, 30 oz is written as 1 lb, {TAB}, 14 oz (30 = 16 + 14), then {ENTER}.
  EXPECT_TRUE(status->text().startsWith("Scale weight stable: 1{TAB}14"))
      << status->text().toStdString();
  EXPECT_TRUE(status->text().endsWith("{ENTER}"));
  EXPECT_EQ(status->toolTip(), "Scale weight stable: ");
  EXPECT_EQ(status->palette().color(QPalette::Window), QColor(0x80, 0xFF, 0x80));
  EXPECT_EQ(control<QComboBox>("INP_COMMPORT")->palette().color(QPalette::Base),
            QColor(0x80, 0xFF, 0x80));
  auto* arrow = control<QWidget>("FLECHE_SERIAL");
  EXPECT_FALSE(arrow->isVisibleTo(arrow->parentWidget())) << "a scale answers";

  // The machine has no scale: the next poll's search says so, in red.
  QTRY_VERIFY_WITH_TIMEOUT(status->text().startsWith("Not Found "), 3000);
  EXPECT_EQ(status->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x80));
  EXPECT_EQ(control<QLabel>("AFF_MANUFAC")->text(), "-----");
  EXPECT_EQ(control<QLabel>("AFF_MODEL")->text(), "-----");
  EXPECT_TRUE(arrow->isVisibleTo(arrow->parentWidget())) << "no scale";

  // Any other port hides the USB frame again.
  settings().set(&SerialSection::port, "1");
  EXPECT_FALSE(frame->isVisibleTo(frame->parentWidget()));
}

TEST_F(MainWindowWidgetTest, TheScaleListsAndLogSwitchAreBoundToTheirSettings) {
  unlock();
  auto* mode = control<QComboBox>("LST_USB_MODE");
  EXPECT_FALSE(mode->isEditable()) << "pick only";
  EXPECT_EQ(mode->currentText(), "When it is stable");
  settings().set(&ScaleSection::mode, "Continuous");
  EXPECT_EQ(mode->currentText(), "Continuous");
  // Down moves from Continuous to the next choice. Typed letters that match no item leave the
  // choice unchanged.
  QTest::keyClick(mode, Qt::Key_Down);
  EXPECT_EQ(settings().get(&ScaleSection::mode), "On demand {USB_TX[REQWEIGHT]}");
  QTest::keyClicks(mode, "zq");
  EXPECT_EQ(settings().get(&ScaleSection::mode), "On demand {USB_TX[REQWEIGHT]}");

  auto* output = control<QComboBox>("LST_USB_OUTPUT");
  EXPECT_TRUE(output->isEditable()) << "free text allowed";
  EXPECT_EQ(output->currentText(), "{lbs}");
  output->lineEdit()->selectAll();
  // The editable list takes free text straight into the setting.
  QTest::keyClicks(output->lineEdit(), "{kg}{F5}");
  EXPECT_EQ(settings().get(&ScaleSection::output), "{kg}{F5}");
  EXPECT_EQ(control<QComboBox>("LST_USB_OUTPUT_FORMAT")->currentText(), "#.###");

  auto* log = control<QCheckBox>("SW_USB_LOG");
  EXPECT_EQ(log->text(), "Log USB Communication");
  EXPECT_FALSE(log->isChecked());
  log->click();
  EXPECT_TRUE(settings().get(&ScaleSection::log));
}

TEST_F(MainWindowWidgetTest, TheScaleWindowReadsOnceAndStopsTheContinuousReading) {
  unlock();
  // With logging on, a read writes its steps into the window's results list.
  settings().store("SW_USB_LOG", "1");
  settings().set(&SerialSection::port, "USBSCALE");
  control<QPushButton>("B_USB_SCALE_WINDOW")->click();
  auto* scale_window = control<QWidget>("F_USB_SCALE");
  ASSERT_NE(scale_window, nullptr);
  EXPECT_TRUE(scale_window->isVisible());

  auto* continuous = control<QPushButton>("B_USB_CONTINUOUS");
  // Continuous reading is running once the window opens, so the button offers to cancel it; one
  // click stops it.
  EXPECT_EQ(continuous->text(), "Cancel Continuous");
  continuous->click();
  EXPECT_EQ(continuous->text(), "Continuous");

  auto* results = control<QListWidget>("lstResults");
  control<QPushButton>("B_USB_READ")->click();
  EXPECT_FALSE(results->findItems("[Click on TEST BUTTON]", Qt::MatchContains).isEmpty());
  // With no device present, the read logs the enumeration and that no device was found.
  EXPECT_FALSE(results->findItems("hid_enumerate", Qt::MatchExactly).isEmpty());
  EXPECT_FALSE(results->findItems(" Device not found.", Qt::MatchExactly).isEmpty());

  auto* specific = control<QComboBox>("INP_MANUFAC_SPECIFIC");
  QTest::keyClicks(specific->lineEdit(), "Acme");
  EXPECT_EQ(program_->usb->scale().specific_manufacturer(), "Acme");
}

TEST_F(MainWindowWidgetTest, TheTabKeyReachesTheSwitchesAndPanelsOfThePicture) {
  unlock();
  // The window is made active so the focus chain is followed from the password field.
  QApplication::setActiveWindow(&window());
  std::set<QString> reached;
  QWidget* focus = control<QLineEdit>("INP_PASS");
  focus->setFocus();
  // Qt's focus chain loops back on itself, so 200 steps is enough to visit every control while
  // still ending the walk.
  for (int step = 0; step < 200; ++step) {
    reached.insert(focus->objectName());
    focus = focus->nextInFocusChain();
  }
  for (const char* name :
       {"SW_ENABLE_SERIAL", "B_CFG_SERIAL", "SW_OUTPUT_PIC(0)", "SW_OUTPUT_PIC(3)", "VSP_IN_STATUS",
        "SW_OUTPUTKB", "B_CFG_DATA_FILTERING", "B_CFG_DEBUGGER", "B_HLP(0)", "B_MIN"}) {
    EXPECT_TRUE(reached.contains(name)) << name;
    // Being in the chain is not enough: each control must also accept focus by Tab.
    EXPECT_NE(control<QWidget>(name)->focusPolicy() & Qt::TabFocus, 0) << name;
  }
}

TEST_F(MainWindowWidgetTest, EveryControlHasANameForSkinsAndAnAccessibleName) {
  unlock();
  for (QWidget* widget : window().findChildren<QWidget*>()) {
    // Only buttons and line edits are checked, and the edit part inside a combo box is skipped.
    const bool control = qobject_cast<QAbstractButton*>(widget) != nullptr ||
                         qobject_cast<QLineEdit*>(widget) != nullptr;
    if (!control || widget->objectName().startsWith("qt_")) continue;
    if (qobject_cast<QLineEdit*>(widget) != nullptr &&
        qobject_cast<QComboBox*>(widget->parentWidget()) != nullptr) {
      continue;  // the edit part of a named box
    }
    EXPECT_FALSE(widget->objectName().isEmpty()) << widget->metaObject()->className();
    EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
  }
}

TEST_F(MainWindowWidgetTest, StartWithTheSessionWritesAndRemovesTheAutostartEntry) {
  // Autostart entries go under root/config, and "/usr/bin/tavrin" is the command they run.
  SessionAutostart autostart(program_->files, program_->core.trace, (root_ / "config").string(),
                             "/usr/bin/tavrin", "");
  windows_->logic().set_session_autostart(&autostart);
  unlock();
  auto* box = control<QCheckBox>("CHK_AUTOSTART");
  ASSERT_TRUE(box->isVisible());
  EXPECT_FALSE(box->isChecked());

  QTest::mouseClick(box, Qt::LeftButton);
  const auto entry = root_ / "config" / "autostart" / "tavrin.desktop";
  // Ticking the box writes config/autostart/tavrin.desktop with that Exec line.
  EXPECT_NE(read_file(entry).find("\nExec=/usr/bin/tavrin\n"), std::string::npos);
  EXPECT_TRUE(box->isChecked());

  // Removed by hand: the box says so the next time the configuration is shown.
  std::filesystem::remove(entry);
  // One extra letter locks the window. Unlocking again makes the box check the file's existence
  // once more, so it shows unticked.
  QTest::keyClicks(control<QLineEdit>("INP_PASS"), "x");
  control<QLineEdit>("INP_PASS")->clear();
  unlock();
  EXPECT_FALSE(box->isChecked());
  QTest::mouseClick(box, Qt::LeftButton);
  // Ticked again, then unticked: unticking removes the entry it has just written.
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_FALSE(std::filesystem::exists(entry));
  // Detached before the local autostart is destroyed, because the logic keeps only a pointer to
  // it.
  windows_->logic().set_session_autostart(nullptr);
}

TEST_F(MainWindowWidgetTest, WithoutAnAutostartPlaceTheBoxIsNotOffered) {
  unlock();
  // Without set_session_autostart, the box stays hidden.
  EXPECT_FALSE(control<QCheckBox>("CHK_AUTOSTART")->isVisible());
}

}  // namespace
}  // namespace tavrin

int main(int argc, char** argv) {
  // No screen is needed, also when the tests are only listed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Created before any test, since every widget needs the application to exist.
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

namespace tavrin {
namespace {

using MainWindowWidgetTest = testing::DesktopProgramTest;

// Screen readers and automation tools set a control's value without a click or a key: what
// the control then shows is what is in force.
TEST_F(MainWindowWidgetTest, ControlsChangedWithoutAClickOrAKeyChangeTheirSettings) {
  unlock();
  // A change made by code and not by a click still updates the setting and runs the section
  // refresh.
  control<QCheckBox>("SW_ENABLE_TCP")->setChecked(false);
  EXPECT_FALSE(settings().get(&TcpSection::enabled));
  EXPECT_TRUE(control<QWidget>("BOX_CACHE(2)")->isVisible()) << "the section refresh ran";

  // The DEC and HEX switches are one exclusive pair, so picking HEX unselects DEC.
  control<QAbstractButton>("SW_DEBUG_DISPLAY(1)")->setChecked(true);
  EXPECT_TRUE(settings().get(&ProcessingSection::hex_trace));
  EXPECT_FALSE(control<QAbstractButton>("SW_DEBUG_DISPLAY(0)")->isChecked()) << "DEC and HEX";
  control<QAbstractButton>("SW_DEBUG_DISPLAY(1)")->setChecked(false);
  EXPECT_TRUE(control<QAbstractButton>("SW_DEBUG_DISPLAY(1)")->isChecked())
      << "unselecting the picked option changes nothing";

  control<QLineEdit>("INP_SUFFIX")->setText("{TAB}end");
  EXPECT_EQ(settings().get(&ProcessingSection::suffix), "{TAB}end");

  auto* parity = control<QComboBox>("INP_COM_CFG_LST(1)");
  // Choosing by index, found from the item's text, sets the parity setting.
  parity->setCurrentIndex(parity->findText("Even"));
  EXPECT_EQ(settings().get(&SerialSection::parity), "Even");
}

TEST_F(MainWindowWidgetTest, APasswordSetIntoTheFieldFromOutsideUnlocksAndAnEmptyOneLocks) {
  auto* field = control<QLineEdit>("INP_PASS");
  // Setting the full password as the field's text unlocks; setting it empty locks and saves
  // GENERAL.CFG.
  field->setText("open.settings.panel.ok");
  EXPECT_TRUE(program_->app.password_field().configuration_open());
  field->setText(QString());
  EXPECT_FALSE(program_->app.password_field().configuration_open());
  EXPECT_TRUE(std::filesystem::exists(configuration_file("GENERAL.CFG"))) << "locked and saved";
}

TEST_F(MainWindowWidgetTest, TheLockedWindowBringsBackTheHintAndTheHelp) {
  // Closing the step hint shows the help button of the locked window.
  control<QAbstractButton>("B_STEP_CLOSE")->click();
  auto* help = control<QAbstractButton>("B_HLP(2)");
  ASSERT_TRUE(help->isVisible());
  help->click();
  QWidget* help_window = window().findChild<QWidget*>("F_HELP");
  ASSERT_NE(help_window, nullptr);
  EXPECT_TRUE(help_window->isVisible());
  EXPECT_TRUE(control<QWidget>("PIC_PASSWORD")->isVisible());
  // Escape in the help window closes it, while the password picture stays shown.
  QTest::keyClick(help_window, Qt::Key_Escape);
  EXPECT_FALSE(help_window->isVisible()) << "Escape closes the help";
  unlock();
  EXPECT_FALSE(help->isVisible()) << "unlocked, the help picture of the sections serves";
}

}  // namespace
}  // namespace tavrin
