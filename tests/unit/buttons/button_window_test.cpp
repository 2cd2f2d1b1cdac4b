// What a button window does when it is used, refreshed and edited.
#include <gtest/gtest.h>

#include "button_panel_fixture.h"

namespace tavrin::testing {
namespace {

// A button sends after a short pause that lets the window brought back take
// the focus; each step here lets that pause (and a release queued behind it) pass.
class ButtonWindowTest : public ButtonPanelTest {
 protected:
  void click(int number) {
    window(number).face_clicked();
    let_sends_go();
  }
  void press(int number) {
    window(number).face_pressed();
    let_sends_go();
  }
  void release(int number) {
    window(number).face_released();
    let_sends_go();
  }
  void let_sends_go() {
    // Four 20 ms steps give 80 ms of virtual time. One 10 ms step already lets a plain send
    // through; the rest covers a release queued behind it.
    for (int round = 0; round < 4; ++round) loop.advance(0.02);
  }
};

TEST_F(ButtonWindowTest, TwoEventButtonAlternatesOverThreeClicks) {
  load({button("000", "Light", "{EV1}ON{EV1}{EV2}OFF{EV2}")});
  // The two event texts alternate, so four clicks send ON, OFF, ON, OFF.
  for (int i = 0; i < 4; ++i) click(0);
  EXPECT_EQ(sent, (std::vector<std::string>{"ON", "OFF", "ON", "OFF"}));
}

TEST_F(ButtonWindowTest, UnpairedEventMarkerSendsNothingButSwitches) {
  load({button("000", "Half", "{EV1}ON{EV1}{EV2}OFF")});
  // With {EV2} never closed the second event sends nothing but still switches, so three clicks
  // send ON, nothing, ON.
  click(0);
  click(0);
  click(0);
  EXPECT_EQ(sent, (std::vector<std::string>{"ON", "ON"}));
}

TEST_F(ButtonWindowTest, PressAndReleaseHoldCtrlWhileTheFaceIsDown) {
  // The {*P} text goes out on press and the {*R} text on release, so Ctrl is held while the face
  // is down.
  load({button("000", "Ctrl", "{*P}{CTRL_DOWN}{*P}{*R}{CTRL_UP}{*R}")});
  press(0);
  EXPECT_EQ(sent, std::vector<std::string>{"{CTRL_DOWN}"});
  click(0);  // a click of its own sends nothing
  release(0);
  EXPECT_EQ(sent, (std::vector<std::string>{"{CTRL_DOWN}", "{CTRL_UP}"}));
}

TEST_F(ButtonWindowTest, ReleaseDuringThePressTextIsSentOnceAfterIt) {
  load({button("000", "Jog", "{*P}down{ENTER}{*P}{*R}up{ENTER}{*R}")});
  // The mouse goes up while the press text is still being typed.
  bool released = false;
  // Runs inside the press send: two releases arrive while the press text is still going out, yet
  // only one release text follows it.
  on_send = [this, &released] {
    if (released) return;
    released = true;
    window(0).face_released();
    window(0).face_released();
  };
  press(0);
  EXPECT_EQ(sent, (std::vector<std::string>{"down{ENTER}", "up{ENTER}"}));
  release(0);  // a release without its press sends nothing
  EXPECT_EQ(sent.size(), 2u);

  // Pressed and released again: the pair once more.
  press(0);
  // A second press while the face is already down adds no second press text, so one release gives
  // the pair once.
  press(0);
  release(0);
  EXPECT_EQ(sent,
            (std::vector<std::string>{"down{ENTER}", "up{ENTER}", "down{ENTER}", "up{ENTER}"}));
}

TEST_F(ButtonWindowTest, ASingleMarkerSendsNothing) {
  // A marker without its partner sends nothing on press, on release or on click.
  load({button("000", "Odd", "{*P}down")});
  press(0);
  release(0);
  click(0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(ButtonWindowTest, SendStopsTheTrackerBringsTheFrontWindowBackAndPauses) {
  front.title = "Untitled - Notepad";
  load({button("000", "Hi", "Hello{ENTER}"), button("001", "Ask", "{INPUT_BOX[Qty]}")});
  window(0).face_clicked();
  EXPECT_TRUE(sent.empty()) << "the window brought back gets a moment first";
  // Ten milliseconds plus the queued events are enough for the send. The tracker was paused during
  // it and runs again afterwards, and the face is enabled again.
  loop.advance(0.01);
  loop.process_events();
  EXPECT_EQ(sent, std::vector<std::string>{"Hello{ENTER}"});
  EXPECT_TRUE(paused_while_sending);
  EXPECT_FALSE(tracker_paused);
  EXPECT_TRUE(view(0).face_enabled);
  EXPECT_EQ(brought_back, std::vector<std::string>{"Untitled - Notepad"});
  // The input-box button sends without bringing a window back, so brought_back stays at one entry.
  click(1);
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(brought_back.size(), 1u);  // an input box needs no window brought back
}

TEST_F(ButtonWindowTest, FaceIsDisabledWhileSendingAndAClickInEditModeOpensThePanel) {
  load({button("000", "Hi", "x")});
  // Checked during the send: the face is disabled while its text goes out.
  on_send = [this] { EXPECT_FALSE(view(0).face_enabled); };
  click(0);
  open = true;
  panel->refresh_buttons();
  // In edit mode the click opens the edit panel and sends nothing, so sent keeps one entry.
  click(0);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(view(0).layout, ButtonLayout::EditPanel);
}

TEST_F(ButtonWindowTest, AReloadDuringASendClosesTheWindowsSafely) {
  load({button("000", "Reload", "x"), button("001", "Other", "y")});
  // Closes every window from inside the send; once the loop has run, the panel holds none.
  on_send = [this] {
    panel->close_all();
    loop.process_events();
  };
  click(0);
  loop.process_events();
  EXPECT_EQ(panel->count(), 0u);
  EXPECT_TRUE(panel->windows().empty());
}

TEST_F(ButtonWindowTest, TitleRuleShowsTheButtonOnlyOverItsWindow) {
  load({button("000", "Pad", "x", "NOTEPAD")});
  EXPECT_FALSE(view(0).visible);  // nothing in front yet
  // The rule NOTEPAD matches "Untitled - Notepad" regardless of case and shows the button;
  // "Calculator" hides it.
  front.title = "Untitled - Notepad";
  panel->refresh_buttons();
  EXPECT_TRUE(view(0).visible);
  front.title = "Calculator";
  panel->refresh_buttons();
  EXPECT_FALSE(view(0).visible);
  // The tracker keeps the record while Tavrin's own windows are in front: nothing changes.
  panel->refresh_buttons();
  EXPECT_FALSE(view(0).visible);
}

// The view shows the buttons of one rule together: it learns a rule edited in edit mode when
// the button comes back into use.
TEST_F(ButtonWindowTest, TheViewLearnsTheTitleRuleWhenTheButtonComesIntoUse) {
  load({button("000", "Pad", "x", "NOTEPAD")});
  EXPECT_EQ(view(0).title_rule, "NOTEPAD");
  open = true;
  panel->refresh_buttons();
  // The rule is edited while in edit mode; the view's rule is checked only after the lock comes
  // back.
  window(0).titles_edited("CALC");
  open = false;
  panel->refresh_buttons();
  EXPECT_EQ(view(0).title_rule, "CALC");
}

TEST_F(ButtonWindowTest, ABlankAfterACommaBelongsToTheTitle) {
  // The titles split at the comma with the blank kept, giving "POUND EXPERT" and " NOTEPAD". So
  // "Notepad" does not match but "My Notepad" does, and the first title matches inside a lowercase
  // window title.
  load({button("000", "Two", "x", "POUND EXPERT, NOTEPAD")});
  front.title = "Notepad";
  panel->refresh_buttons();
  EXPECT_FALSE(view(0).visible);
  front.title = "My Notepad";
  panel->refresh_buttons();
  EXPECT_TRUE(view(0).visible);
  front.title = "application pound expert 1.2b";
  panel->refresh_buttons();
  EXPECT_TRUE(view(0).visible);
}

TEST_F(ButtonWindowTest, SnappedButtonSitsRelativeToTheFrontWindow) {
  std::string snapped = button("000", "Snap", "x", "NOTEPAD", "100", "200");
  snapped.back() = '1';
  load({snapped});
  front = {1, "Notepad", 1500, 3000};
  panel->refresh_buttons();
  EXPECT_TRUE(view(0).visible);
  // Snapped, the position is the front window's corner plus the record: 1500 + 100 = 1600 and 3000
  // + 200 = 3200. Moving the front window to 1650 then gives 1750.
  EXPECT_EQ(view(0).position, (std::pair{1600, 3200}));
  front.left = 1650;  // the window moved 10 pixels right
  panel->refresh_buttons();
  EXPECT_EQ(view(0).position, (std::pair{1750, 3200}));
}

TEST_F(ButtonWindowTest, StartHideHidesOnlyItsButtonsAndTheRuleSkipsIt) {
  load({button("000", "Hidden", "x", "START_HIDE"), button("001", "Plain", "x")});
  // Only the button with START_HIDE hides, and the next refresh does not show it again.
  panel->start_hide();
  EXPECT_FALSE(view(0).visible);
  EXPECT_TRUE(view(1).visible);
  panel->refresh_buttons();
  EXPECT_FALSE(view(0).visible);
}

TEST_F(ButtonWindowTest, LayoutFollowsTheLockAndTheEditSwitch) {
  load({button("000", "A", "x")});
  EXPECT_EQ(view(0).layout, ButtonLayout::Use);
  EXPECT_GT(view(0).raised, 0);
  open = true;
  panel->refresh_buttons();
  EXPECT_EQ(view(0).layout, ButtonLayout::Edit);
  EXPECT_TRUE(view(0).number_shown);
  const int layouts = view(0).layouts;
  panel->refresh_buttons();
  EXPECT_EQ(view(0).layouts, layouts);  // laid out once per change only
  window(0).edit_switch_clicked();
  EXPECT_EQ(view(0).layout, ButtonLayout::EditPanel);
}

TEST_F(ButtonWindowTest, LockingPutsTheWindowBackAtItsRecord) {
  open = true;
  load({button("000", "A", "x")});
  window(0).edit_switch_clicked();
  view(0).position = {300, 750};  // where the edit layout left the window
  open = false;
  panel->refresh_buttons();
  EXPECT_EQ(view(0).layout, ButtonLayout::Use);
  // Locking restores the use layout at the record's 300, 450, not where the edit layout left the
  // window.
  EXPECT_EQ(view(0).position, (std::pair{300, 450}));
}

TEST_F(ButtonWindowTest, AShowFindsAWindowTheWindowSystemLost) {
  load({button("000", "A", "x")});
  ASSERT_TRUE(view(0).visible);
  view(0).visible = false;  // lost behind the button's back
  window(0).set_shown(true);
  EXPECT_TRUE(view(0).visible);
  window(0).set_shown(false);
  EXPECT_FALSE(view(0).visible);
}

TEST_F(ButtonWindowTest, MoveStepsLandOnTheGrid) {
  open = true;
  load({button("000", "A", "x", "", "1234", "50")});
  panel->refresh_buttons();
  // Moves land on the next multiple of the step in the direction moved. At a step of 100, 1234
  // right gives 1300 and 50 up gives 0; at speed 900, 0 down gives 900.
  window(0).move_clicked(ButtonWindow::Move::Right);
  EXPECT_EQ(window(0).record().pos_x, "1300");
  window(0).move_clicked(ButtonWindow::Move::Up);
  EXPECT_EQ(window(0).record().pos_y, "0");
  EXPECT_EQ(view(0).position, (std::pair{1300, 0}));
  EXPECT_EQ(view(0).fields.pos_x, "1300");
  panel->speed_scrolled(100);  // the top of the scroll bar: the fastest
  EXPECT_EQ(panel_view.speed, 900);
  window(0).move_clicked(ButtonWindow::Move::Down);
  EXPECT_EQ(window(0).record().pos_y, "900");
}

TEST_F(ButtonWindowTest, EditsKeepTheRecordAndTheListInStep) {
  open = true;
  load({button("000", "A", "x")});
  window(0).text_edited("Pay, now");
  // Commas are dropped from the text, which the list shows as number,text.
  EXPECT_EQ(window(0).record().text, "Pay now");
  EXPECT_EQ(view(0).face_text, "Pay now");
  EXPECT_EQ(item_texts()[0], "0,Pay now");
  window(0).text_edited("");
  EXPECT_EQ(item_texts()[0], "0, ");
  window(0).size_edited(ButtonWindow::Axis::X, "2000");
  EXPECT_EQ(view(0).face_size, (std::pair{2000, 1000}));
  window(0).window_moved(4500, 600);
  EXPECT_EQ(window(0).record().pos_x, "4500");
  EXPECT_EQ(window(0).record().pos_y, "600");
}

TEST_F(ButtonWindowTest, PictureIsSavedUnderADatedNameAndTheOldFileGoes) {
  files.put("/cfg/old.BMP", "BM-old");
  load({line({"000", "P", "x", "0", "0", "1500", "1000", "", "0", "Arial", "0", "0", "Arial", "8",
              "0", "0", "old.BMP", "0"})});
  ASSERT_EQ(view(0).picture, "BM-old");
  loop.set_time_of_day(13 * 3600 + 4 * 60 + 5);
  window(0).save_picture();
  // The name carries the time of day 13:04:05 as 130405; the picture is copied under that name and
  // the old file is deleted.
  EXPECT_EQ(window(0).record().picture, "PICB_0503241304050.BMP");
  EXPECT_EQ(files.read("/cfg/PICB_0503241304050.BMP"), "BM-old");
  EXPECT_FALSE(files.exists("/cfg/old.BMP"));
  window(0).save_picture();  // the same second: the new file stays
  EXPECT_TRUE(files.exists("/cfg/PICB_0503241304050.BMP"));
  window(0).picture_clear_clicked();
  EXPECT_EQ(window(0).record().picture, "");
  // Clearing the picture empties the record but keeps its file.
  EXPECT_TRUE(files.exists("/cfg/PICB_0503241304050.BMP"));
}

TEST_F(ButtonWindowTest, GroupMoveWithTheRightButtonMovesEveryButton) {
  load({button("000", "A", "x", "", "100", "100"), button("001", "B", "x", "", "1600", "100")});
  window(1).face_right_pressed(5000, 5000);
  EXPECT_FALSE(panel->dragging());  // "User movable" is off
  movable = true;
  // The right-press starts a drag. Moving by (300, 150) shifts every view at once, so A goes from
  // 100,100 to 400,250, while the records change only on release.
  window(1).face_right_pressed(5000, 5000);
  window(1).face_right_moved(5300, 5150);
  EXPECT_EQ(view(0).position, (std::pair{400, 250}));
  EXPECT_EQ(window(0).record().pos_x, "100");
  // The release is 600 right of the press and level with it: A goes from 100 to 700, B from 1600
  // to 2200, and y stays 100.
  window(1).face_right_released(5600, 5000);
  EXPECT_EQ(window(0).record().pos_x, "700");
  EXPECT_EQ(window(1).record().pos_x, "2200");
  EXPECT_EQ(window(1).record().pos_y, "100");
}

}  // namespace
}  // namespace tavrin::testing
