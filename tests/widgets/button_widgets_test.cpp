// The on-screen button windows and the control panel as real widgets under
// the offscreen platform, driven by control name with QTest.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <map>
#include <memory>

#include "buttons/button_panel.h"
#include "settings/settings_model.h"
#include "ui/button_window_widget.h"
#include "ui/buttons_panel_widget.h"
#include "virtual_event_loop.h"

namespace tavrin {
namespace {

// Builds a ButtonPanel over a real ButtonsPanelWidget. The panel's services point at the fixture's
// virtual loop, the `open` flag and the `sent` list. The window factory makes one
// ButtonWindowWidget per ButtonWindow and records it in `widgets`, so a test can reach the widget
// of a window by number.
class ButtonWidgets : public ::testing::Test {
 protected:
  ButtonWidgets() {
    // Defined before the panel widget is built; the movable test finds its check box by this name.
    settings.define("SW_BUTTONS_MOVE", &ProgramSection::buttons_movable);
    panel_widget = std::make_unique<ButtonsPanelWidget>(settings);
    ButtonServices s;
    s.loop = &loop;
    // Read at each call, so a test switches between edit and use mode by setting `open`.
    s.configuration_open = [this] { return open; };
    s.send = [this](const std::string& text) { sent.push_back(text); };
    panel = std::make_unique<ButtonPanel>(s, *panel_widget, [this](ButtonWindow& window) {
      auto widget = std::make_unique<ButtonWindowWidget>(window, panel_widget->window_groups());
      widgets[&window] = widget.get();
      return widget;
    });
    // Attached only after the panel exists, since the panel was built with a reference to the
    // widget.
    panel_widget->attach(*panel);
  }
  ~ButtonWidgets() override {
    // process_events lets whatever closing posted to the loop run while the panel and its widgets
    // still exist.
    panel->close_all();
    loop.process_events();
  }
  // at throws if the window was never made by the factory.
  ButtonWindowWidget& widget(int number) { return *widgets.at(panel->window(number)); }
  template <class T>
  T* control(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(name);
    // EXPECT rather than ASSERT: a missing name is reported and null is returned, so callers
    // assert before using it.
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // A locked configuration with one button that sends "abc".
  void one_button() {
    // Adding and editing need the configuration open. Closing it and refreshing puts the button in
    // use.
    open = true;
    panel->add_clicked();
    panel->window(0)->string_to_send_edited("abc");
    open = false;
    panel->refresh_buttons();
  }

  testing::VirtualEventLoop loop;
  SettingsModel settings;
  std::unique_ptr<ButtonsPanelWidget> panel_widget;
  std::unique_ptr<ButtonPanel> panel;
  std::map<const ButtonWindow*, ButtonWindowWidget*> widgets;
  bool open = false;
  std::vector<std::string> sent;
};

TEST_F(ButtonWidgets, InUseTheButtonIsAFramelessWindowOnTopThatNeverTakesTheFocus) {
  one_button();
  ButtonWindowWidget& w = widget(0);
  EXPECT_TRUE(w.isVisible());
  const Qt::WindowFlags flags = w.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(flags & Qt::FramelessWindowHint);
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w.face()->focusPolicy(), Qt::NoFocus);
  // At 15 twips per pixel, 1500 twips is 100 pixels, and 1000 twips is 66.67, kept as 66.
  EXPECT_EQ(w.size(), QSize(100, 66));  // 1500 by 1000 twips
  QTest::mouseClick(w.face(), Qt::LeftButton);
  // The click sends nothing at once; the text goes out only after the virtual loop has advanced
  // and run its events.
  loop.advance(0.01);  // the pause before a button's text is handed on
  loop.process_events();
  EXPECT_EQ(sent, std::vector<std::string>{"abc"});
  EXPECT_EQ(w.windowTitle(), "RUN");
}

TEST_F(ButtonWidgets, EditPanelFieldsChangeTheButton) {
  open = true;
  panel->add_clicked();
  ButtonWindowWidget& w = widget(0);
  auto* text = control<QLineEdit>(w, "INP_B_TXT");
  ASSERT_NE(text, nullptr);
  text->clear();
  QTest::keyClicks(text, "Pay,now");
  // The edited text reaches the record, the button's face, the panel's "index,text" item and the
  // list widget.
  EXPECT_EQ(text->text(), "Paynow");  // a typed comma is discarded
  EXPECT_EQ(panel->window(0)->record().text, "Paynow");
  EXPECT_EQ(w.face()->text(), "Paynow");
  EXPECT_EQ(panel->items()[0].text, "0,Paynow");
  EXPECT_EQ(panel_widget->findChild<QListWidget*>("LST_BUTTONS")->item(0)->text(), "0,Paynow");

  auto* width = control<QScrollBar>(w, "SCRL_B_SIZE_X");
  ASSERT_NE(width, nullptr);
  // 3000 twips shows as "3000" in the edit field and gives a face of 3000 / 15 = 200 pixels.
  width->setValue(3000);
  EXPECT_EQ(control<QLineEdit>(w, "INP_B_SIZE_X")->text(), "3000");
  EXPECT_EQ(panel->window(0)->record().size_x, "3000");
  EXPECT_EQ(w.face()->width(), 200);

  QTest::mouseClick(control<QPushButton>(w, "B_POS_X_P"), Qt::LeftButton);
  EXPECT_EQ(control<QLineEdit>(w, "INP_B_POS_X")->text(), "1600");
  panel->window(0)->set_colour(255);
  EXPECT_EQ(control<QPushButton>(w, "B_COLOR")->toolTip(), "Actual Color Value: 255");
  // Every control except Qt's internal ones must carry an object name.
  for (QWidget* child : w.findChildren<QWidget*>()) {
    if (child->objectName().startsWith("qt_")) continue;
    EXPECT_FALSE(child->objectName().isEmpty()) << child->metaObject()->className();
  }
}

TEST_F(ButtonWidgets, APositionOffEveryScreenIsShownOnOne) {
  one_button();
  ButtonRecord far = panel->window(0)->record();
  // Far off to the right and above any screen.
  far.pos_x = "999999";
  far.pos_y = "-5000";
  panel->window(0)->apply_record(far);
  const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
  const QRect at = widget(0).frameGeometry();
  EXPECT_TRUE(screen.contains(at))
      << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " in "
      << screen.width() << "x" << screen.height();
  // The window is moved onto a screen, but the record keeps the value it was given.
  EXPECT_EQ(panel->window(0)->record().pos_x, "999999");  // the file keeps its value
}

TEST_F(ButtonWidgets, UntickingAnItemHidesItsButtonInEditMode) {
  open = true;
  panel->add_clicked();
  panel->add_clicked();
  auto* list = panel_widget->findChild<QListWidget*>("LST_BUTTONS");
  ASSERT_EQ(list->count(), 2);
  // Unticking hides only that button's window; the other stays visible.
  list->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(widget(1).isVisible());
  EXPECT_TRUE(widget(0).isVisible());
  // After the delete, the remaining button is listed again at index 0.
  QTest::mouseClick(panel_widget->findChild<QAbstractButton*>("B_DELETE"), Qt::LeftButton);
  loop.process_events();
  EXPECT_EQ(list->count(), 1);
  EXPECT_EQ(panel->count(), 1u);
  EXPECT_EQ(panel->window(0)->record().text, "Button Text 1");
  EXPECT_EQ(list->item(0)->text(), "0,Button Text 1");
}

TEST_F(ButtonWidgets, OnlyTheUsersDragMovesTheRecordInEditMode) {
  open = true;
  panel->add_clicked();
  ButtonRecord record = panel->window(0)->record();
  // 1600 / 15 = 106.67 pixels; pos_y 1610 is 107.33 pixels.
  record.pos_x = "1600";  // 106.67 pixels
  record.pos_y = "1610";
  panel->window(0)->apply_record(record);
  panel->refresh_buttons();
  ButtonWindowWidget& w = widget(0);
  const QPoint placed = w.pos();

  // The window system moving the window (a window manager framing it) is no move of the user.
  w.move(0, 0);
  QApplication::processEvents();
  EXPECT_EQ(panel->window(0)->record().pos_x, "1600");
  EXPECT_EQ(panel->window(0)->record().pos_y, "1610");
  w.move(placed);

  // Dragged 30 pixels to the right by its face: x follows, y was left at its pixel and keeps
  // its twips, and the drag is no click (the edit switch stays as it was).
  const bool edit_switch = panel->window(0)->edit_switch();
  QWidget* face = w.face();
  const QPoint grip(10, 10);
  QTest::mousePress(face, Qt::LeftButton, {}, grip);
  QTest::mouseMove(face, grip + QPoint(30, 0));
  // The window has followed the pointer: it is over the same point of the face again.
  QTest::mouseRelease(face, Qt::LeftButton, {}, grip);
  // x is taken back from pixels: (placed.x() + 30) * 15. y still reads 1610, not 107 * 15 = 1605,
  // because it did not move.
  EXPECT_EQ(panel->window(0)->record().pos_x, std::to_string((placed.x() + 30) * 15));
  EXPECT_EQ(panel->window(0)->record().pos_y, "1610");
  EXPECT_EQ(panel->window(0)->edit_switch(), edit_switch);
}

TEST_F(ButtonWidgets, AButtonTheWindowSystemDoesNotShowIsShownWhenAskedAgain) {
  one_button();
  ButtonWindowWidget& w = widget(0);
  ASSERT_TRUE(w.isVisible());
  w.hide();  // lost behind the program's back
  // Asking to show again works even though the panel already counts the window as shown.
  panel->window(0)->set_shown(true);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(panel->window(0)->shown());
}

TEST_F(ButtonWidgets, UserMovableFollowsTheAccessibleToggle) {
  auto* movable = control<QCheckBox>(*panel_widget, "SW_BUTTONS_MOVE");
  ASSERT_NE(movable, nullptr);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(movable);
  ASSERT_NE(accessible, nullptr);
  ASSERT_NE(accessible->actionInterface(), nullptr);
  // The first toggle turns the setting on, and the next one turns it off.
  accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(settings.get(&ProgramSection::buttons_movable));
  accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(settings.get(&ProgramSection::buttons_movable));
  settings.set(&ProgramSection::buttons_movable, true);  // and the box follows the setting
  EXPECT_TRUE(movable->isChecked());
}

TEST_F(ButtonWidgets, PanelIsCalledAllButtonsControl) {
  EXPECT_EQ(panel_widget->windowTitle(), "All Buttons control");
}

}  // namespace
}  // namespace tavrin
