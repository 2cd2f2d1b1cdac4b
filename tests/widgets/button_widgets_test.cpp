// The on-screen button windows and the control panel as real widgets under
// the offscreen platform, driven by control name with QTest.
#include <gtest/gtest.h>

#include <QApplication>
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

class ButtonWidgets : public ::testing::Test {
 protected:
  ButtonWidgets() {
    settings.define("SW_BUTTONS_MOVE", "0");
    panel_widget = std::make_unique<ButtonsPanelWidget>(settings);
    ButtonServices s;
    s.loop = &loop;
    s.configuration_open = [this] { return open; };
    s.send = [this](const std::string& text) { sent.push_back(text); };
    panel = std::make_unique<ButtonPanel>(s, *panel_widget, [this](ButtonWindow& window) {
      auto widget = std::make_unique<ButtonWindowWidget>(window);
      widgets[&window] = widget.get();
      return widget;
    });
    panel_widget->attach(*panel);
  }
  ~ButtonWidgets() override {
    panel->close_all();
    loop.process_events();
  }
  ButtonWindowWidget& widget(int number) { return *widgets.at(panel->window(number)); }
  template <class T>
  T* control(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // A locked configuration with one button that sends "abc".
  void one_button() {
    open = true;
    panel->add_clicked();
    panel->window(0)->string_to_send_edited("abc");
    open = false;
    panel->BUTTONS_REFRESH();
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
  EXPECT_EQ(w.size(), QSize(100, 66));  // 1500 by 1000 twips
  QTest::mouseClick(w.face(), Qt::LeftButton);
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
  EXPECT_EQ(text->text(), "Paynow");  // a typed comma is discarded
  EXPECT_EQ(panel->window(0)->record().text, "Paynow");
  EXPECT_EQ(w.face()->text(), "Paynow");
  EXPECT_EQ(panel->items()[0].text, "0,Paynow");
  EXPECT_EQ(panel_widget->findChild<QListWidget*>("LST_BUTTONS")->item(0)->text(), "0,Paynow");

  auto* width = control<QScrollBar>(w, "SCRL_B_SIZE_X");
  ASSERT_NE(width, nullptr);
  width->setValue(3000);
  EXPECT_EQ(control<QLineEdit>(w, "INP_B_SIZE_X")->text(), "3000");
  EXPECT_EQ(panel->window(0)->record().size_x, "3000");
  EXPECT_EQ(w.face()->width(), 200);

  QTest::mouseClick(control<QPushButton>(w, "B_POS_X_P"), Qt::LeftButton);
  EXPECT_EQ(control<QLineEdit>(w, "INP_B_POS_X")->text(), "1600");
  for (QWidget* child : w.findChildren<QWidget*>()) {
    if (child->objectName().startsWith("qt_")) continue;
    EXPECT_FALSE(child->objectName().isEmpty()) << child->metaObject()->className();
  }
}

TEST_F(ButtonWidgets, APositionOffEveryScreenIsShownOnOne) {
  one_button();
  ButtonRecord far = panel->window(0)->record();
  far.pos_x = "999999";
  far.pos_y = "-5000";
  panel->window(0)->apply_record(far);
  const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
  const QRect at = widget(0).frameGeometry();
  EXPECT_TRUE(screen.contains(at))
      << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " in "
      << screen.width() << "x" << screen.height();
  EXPECT_EQ(panel->window(0)->record().pos_x, "999999");  // the file keeps its value
}

TEST_F(ButtonWidgets, UntickingAnItemHidesItsButtonInEditMode) {
  open = true;
  panel->add_clicked();
  panel->add_clicked();
  auto* list = panel_widget->findChild<QListWidget*>("LST_BUTTONS");
  ASSERT_EQ(list->count(), 2);
  list->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(widget(1).isVisible());
  EXPECT_TRUE(widget(0).isVisible());
  QTest::mouseClick(panel_widget->findChild<QAbstractButton*>("B_DELETE"), Qt::LeftButton);
  loop.process_events();
  EXPECT_EQ(list->count(), 1);
  EXPECT_EQ(panel->count(), 1u);
  EXPECT_EQ(panel->window(0)->record().text, "Button Text 1");
  EXPECT_EQ(list->item(0)->text(), "0,Button Text 1");
}

}  // namespace
}  // namespace tavrin
