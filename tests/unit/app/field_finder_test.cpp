/*
 * Tests FieldFinder, which lists the numbered controls or the buttons of the window in front so
 * that the user can build a TX_FIELD or CLICK_BUTTON command from one. The fixture registers one
 * application both as a simulated front window and on the simulated accessibility bus, and a
 * RecordingFinderView records what the finder shows. The finder is opened in field or button mode,
 * and front_tick then reads the front window. Double-clicks, the action button and the refill
 * timer are checked against the clipboard, the message box and the recorded control actions.
 */
#include "presenters/field_finder.h"

#include <gtest/gtest.h>

#include "fake_desktop_services.h"
#include "recording_desktop_events.h"
#include "recording_message_box.h"
#include "virtual_event_loop.h"

namespace tavrin::testing {
namespace {

using Lines = std::vector<std::string>;

class RecordingFinderView : public FieldFinderView {
 public:
  void show_topmost(const FinderTexts& shown_texts) override {
    texts = shown_texts;
    visible = true;
  }
  void close_window() override {
    visible = false;
    ++closes;
  }
  bool shown() const override { return visible; }
  void show_window_title(const std::string& title) override { window_title = title; }
  void show_list_caption(const std::string& shown_caption) override { caption = shown_caption; }
  void show_list(const std::vector<std::string>& entries) override { list = entries; }
  // The default of -1 means nothing is selected; the action then uses the first entry.
  int selected() const override { return selection; }

  FinderTexts texts;
  bool visible = false;
  int closes = 0;
  std::string window_title;
  std::string caption;
  Lines list;
  int selection = -1;
};

class FieldFinderTest : public ::testing::Test {
 protected:
  FieldFinderTest() {
    // The same application seen twice: as the desktop's front window and on the accessibility bus.
    order_front = front.add("Order Entry - Main");
    order = applications.add_window("Order Entry - Main");
  }

  // The window is brought to the front after opening, and front_tick is needed so the finder
  // notices it.
  void open_on_order_entry(bool button_mode) {
    finder.open(button_mode);
    front.bring_to_front(order_front);
    finder.front_tick();
  }

  VirtualEventLoop loop;
  RecordingFinderView view;
  SimulatedFrontWindows front;
  FrontWindowTracker tracker{front, nullptr};
  SimulatedApplications applications;
  FakeClipboard clipboard;
  RecordingMessageBox messages;
  // Receives the front windows and the tracker by pointer, unlike the other collaborators.
  FieldFinder finder{loop, view, &front, &tracker, applications, &clipboard, messages};
  long order_front = 0;
  long order = 0;
};

TEST_F(FieldFinderTest, OpensWithTheTextsOfItsMode) {
  finder.open(false);
  EXPECT_EQ(view.texts.title, "Tavrin FIELD FINDER");
  EXPECT_EQ(view.texts.steps[2], "Step 3: To find the field's number Click this button:");
  EXPECT_EQ(view.texts.action, "FIELDS INDENTIFICATION");
  finder.open(true);
  // Opening in the other mode first closes the window that is already shown.
  EXPECT_EQ(view.closes, 1);  // closed, then opened in the other mode
  EXPECT_EQ(view.texts.title, "Tavrin BUTTON FINDER");
  EXPECT_EQ(view.texts.list_caption, "Buttons found:");
  EXPECT_EQ(view.texts.action, "TEST SELECTED BUTTON");
}

// The duplicate 1001 appears once and control 0 never appears; the tracker records the
// front-window handle, not the bus handle.
TEST_F(FieldFinderTest, ListsEachNumberOnceAndNeverControlZero) {
  applications.add_control(order, 0, "label");
  applications.add_control(order, 1001);
  applications.add_control(order, 1001);
  applications.add_control(order, 1002);
  open_on_order_entry(false);
  EXPECT_EQ(view.window_title, "Order Entry - Main");
  EXPECT_EQ(view.list, (Lines{"1001", "1002"}));
  EXPECT_EQ(view.caption, "Fields found:");
  EXPECT_EQ(tracker.record().handle, order_front);
}

// Labels, panels and the other mode's controls are left out; every control
// keeps the number it has in the whole window.
TEST_F(FieldFinderTest, EachModeListsOnlyItsKindOfControl) {
  // The control kind, not its title, decides whether it is listed: Name is listed, Name: is not.
  applications.add_control(order, 1, "panel", ControlKind::Other);
  applications.add_control(order, 2, "Name");
  applications.add_control(order, 3, "Name:", ControlKind::Other);
  applications.add_button(order, 4, "Save");
  open_on_order_entry(false);
  EXPECT_EQ(view.list, (Lines{"2"}));
  open_on_order_entry(true);
  EXPECT_EQ(view.list, (Lines{"Save = 4"}));
}

TEST_F(FieldFinderTest, ADoubleClickPutsTheFieldCommandOnTheClipboardAndExplainsIt) {
  applications.add_control(order, 1001);
  open_on_order_entry(false);
  finder.entry_double_clicked(0);
  // The command names the application as Order, taken from the title Order Entry - Main, together
  // with the field's number.
  EXPECT_EQ(clipboard.text(), "{TX_FIELD[Order,1001,RX_DATA]}");
  EXPECT_EQ(messages.shown,
            (Lines{"Command: {TX_FIELD[AppTitle,FieldNumber,TextToWrite]}: "
                   "In Tavrin section Search and Replace click on: ADD\n"
                   "- Enter in field 'Search': {ALL_RX}\n"
                   "- Enter in field 'Replace by': {TX_FIELD[Order,1001,RX_DATA]}"}));
}

TEST_F(FieldFinderTest, TheButtonFinderListsTitlesAndBuildsTheClickCommand) {
  // The list shows title = number, and the command still gets number 3 although the title contains
  // = as well.
  applications.add_button(order, 3, "Save = Close");  // a "=" in the title too
  open_on_order_entry(true);
  EXPECT_EQ(view.list, (Lines{"Save = Close = 3"}));
  finder.entry_double_clicked(0);
  EXPECT_EQ(clipboard.text(), "{CLICK_BUTTON[Order,3]}");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("- To test Click to button: Run"), std::string::npos);
}

TEST_F(FieldFinderTest, FieldIdentificationWritesEachNumberIntoItsFieldAndListsAgain) {
  const long first = applications.add_control(order, 1);
  const long second = applications.add_control(order, 2);
  open_on_order_entry(false);
  finder.action_clicked();
  // Each control is written its own number, so the user can see which number belongs to which
  // field.
  EXPECT_EQ(applications.actions, (Lines{"write " + std::to_string(first) + " 1",
                                         "write " + std::to_string(second) + " 2"}));
  EXPECT_TRUE(view.list.empty());
  // The list is emptied and filled again only after kRefillMs.
  loop.advance(FieldFinder::kRefillMs / 1000.0);
  EXPECT_EQ(view.list, (Lines{"1", "2"}));
}

// With nothing selected the first button is clicked; selection 1 then clicks Cancel.
TEST_F(FieldFinderTest, TestSelectedButtonClicksTheSelectionOrTheFirst) {
  const long save = applications.add_button(order, 3, "Save");
  const long cancel = applications.add_button(order, 4, "Cancel");
  open_on_order_entry(true);
  finder.action_clicked();
  view.selection = 1;
  finder.action_clicked();
  EXPECT_EQ(applications.actions,
            (Lines{"click " + std::to_string(save), "click " + std::to_string(cancel)}));
}

TEST_F(FieldFinderTest, AWindowThatShowsNoControlsIsSaidSo) {
  // This window has no entry on the accessibility bus, so the caption says that no controls are
  // shown.
  front.bring_to_front(front.add("Legacy Terminal"));
  finder.open(false);
  EXPECT_EQ(view.window_title, "Legacy Terminal");
  EXPECT_TRUE(view.list.empty());
  EXPECT_EQ(view.caption, "Fields found: none: this window shows no controls");
}

TEST_F(FieldFinderTest, TavrinsOwnWindowsAreNotListed) {
  applications.add_control(order, 7);
  open_on_order_entry(false);
  // The finder's own window, marked by the last argument, is ignored, so the previous window and
  // its list stay.
  front.bring_to_front(front.add("Tavrin FIELD FINDER", 0, 0, true));
  finder.front_tick();
  EXPECT_EQ(view.window_title, "Order Entry - Main");
  EXPECT_EQ(view.list, (Lines{"7"}));
}

TEST_F(FieldFinderTest, ItsTimersStopOnceTheWindowIsClosed) {
  finder.open(false);
  // The view reports itself closed without close_window, so the finder's timers must see this by
  // asking shown.
  view.visible = false;
  loop.advance(1);
  const auto ticks = loop.timer_ticks();
  loop.advance(60);
  EXPECT_EQ(loop.timer_ticks(), ticks);
}

}  // namespace
}  // namespace tavrin::testing
