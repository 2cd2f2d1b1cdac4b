// The control panel's operations and the command broadcast they use.
#include <gtest/gtest.h>

#include "button_panel_fixture.h"

namespace tavrin::testing {
namespace {

// Adds a five-button setup and a reader of the windows' record texts in the panel's order.
class ButtonPanelOperations : public ButtonPanelTest {
 protected:
  void five_buttons() {
    std::vector<std::string> lines;
    // All five lines carry number 000, so the numbers 0 to 4 that the tests expect come from the
    // panel, not from the file.
    for (int i = 0; i < 5; ++i) lines.push_back(button("000", "B" + std::to_string(i)));
    load(lines);
    open = true;
    // Unlocked and refreshed before the test acts, so every button is already in edit mode.
    panel->refresh_buttons();
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const auto& w : panel->windows()) t.push_back(w->record().text);
    return t;
  }
};

// Right after five_buttons every item counts as ticked. Unticking 1 and 3 and then deleting leaves
// exactly B1 and B3, which become 0 and 1 in the list, in the window and in its view.
TEST_F(ButtonPanelOperations, DelBroadcastClosesTheListedButtonsAndRenumbersTheOthers) {
  five_buttons();
  panel->item_clicked(1, false);
  panel->item_clicked(3, false);
  panel->delete_clicked();
  EXPECT_EQ(panel->count(), 2u);
  EXPECT_EQ(texts(), (std::vector<std::string>{"B1", "B3"}));
  EXPECT_EQ(item_texts(), (std::vector<std::string>{"0,B1", "1,B3"}));
  EXPECT_EQ(window(1).number(), 1);
  EXPECT_EQ(view(1).number, 1);
}

// view_all_clicked(false) leaves nothing ticked. Ticking 1 and 3 then deletes B1 and B3, and the
// three buttons left close up to 0, 1 and 2.
TEST_F(ButtonPanelOperations, DeletingTickedItemsOneAndThreeLeavesThreeInOrder) {
  five_buttons();
  panel->view_all_clicked(false);
  panel->item_clicked(1, true);
  panel->item_clicked(3, true);
  panel->delete_clicked();
  loop.process_events();
  EXPECT_EQ(texts(), (std::vector<std::string>{"B0", "B2", "B4"}));
  EXPECT_EQ(item_texts(), (std::vector<std::string>{"0,B0", "1,B2", "2,B4"}));
  for (int n = 0; n < 3; ++n) EXPECT_EQ(window(n).number(), n);
}

TEST_F(ButtonPanelOperations, TheDelCommandItselfRenumbers) {
  five_buttons();
  // The list gives each number followed by '-', the last one included; B2 moves from 2 to 1 and B4
  // from 4 to 2.
  panel->broadcast("DEL,1-3-");
  EXPECT_EQ(texts(), (std::vector<std::string>{"B0", "B2", "B4"}));
  EXPECT_EQ(window(1).record().text, "B2");
  EXPECT_EQ(window(2).number(), 2);
}

// With nothing ticked no command is broadcast, so the command number stays put.
TEST_F(ButtonPanelOperations, DeleteWithNothingTickedChangesNothing) {
  five_buttons();
  panel->view_all_clicked(false);
  const int command = panel->command_number();
  panel->delete_clicked();
  EXPECT_EQ(panel->count(), 5u);
  EXPECT_EQ(panel->command_number(), command);
}

TEST_F(ButtonPanelOperations, DeletingAButtonDeletesItsPicture) {
  files.put("/cfg/pic.BMP", "BM");
  // The seventeenth field of the first line names pic.BMP, which sits in /cfg beside the button
  // file.
  load({line({"000", "P", "x", "0", "0", "1", "1", "", "0", "A", "0", "0", "A", "8", "0", "0",
              "pic.BMP", "0"}),
        button("001", "Q")});
  open = true;
  window(0).delete_clicked();
  EXPECT_FALSE(files.exists("/cfg/pic.BMP"));
  EXPECT_EQ(texts(), std::vector<std::string>{"Q"});
}

TEST_F(ButtonPanelOperations, HideAllAndViewAllInEditMode) {
  five_buttons();
  panel->view_all_clicked(false);
  for (int n = 0; n < 5; ++n) EXPECT_FALSE(view(n).visible) << n;
  panel->view_all_clicked(true);
  for (int n = 0; n < 5; ++n) EXPECT_TRUE(view(n).visible) << n;
  EXPECT_GT(panel_view.topmost, 0);
}

// Only item 2 is ticked, so each command below must leave items 1 and 3 as they were.
TEST_F(ButtonPanelOperations, SelectionCommandsActOnTheTickedButtonsOnly) {
  five_buttons();
  panel->view_all_clicked(false);
  panel->item_clicked(2, true);
  panel_view.colour = 255;
  panel->colour_clicked();
  EXPECT_EQ(window(2).record().back_colour, 255);
  EXPECT_EQ(window(1).record().back_colour, ButtonRecord::kButtonFace);
  // With no colour chosen the command changes nothing, so the colour set directly to 7 survives
  // it.
  panel_view.colour.reset();  // cancelled: nothing changes
  window(2).set_colour(7);
  panel->colour_clicked();
  EXPECT_EQ(window(2).record().back_colour, 7);

  panel_view.answer = "CALC, NOTEPAD";
  panel_view.yes = true;
  panel->window_title_clicked();
  EXPECT_EQ(window(2).record().window_titles, "CALC, NOTEPAD");
  EXPECT_TRUE(window(2).record().snap);
  EXPECT_EQ(window(1).record().window_titles, "");

  panel_view.font = ButtonFont{"Courier", true, true, 14, false, true};
  panel->font_clicked();
  EXPECT_EQ(window(2).record().font, (ButtonFont{"Courier", true, true, 14, false, true}));
  EXPECT_EQ(view(2).face_font.name, "Courier");
  EXPECT_EQ(window(3).record().font.name, "Arial");

  // One step right at the starting speed moves 300 to 400.
  panel->position_clicked(ButtonWindow::Move::Right);
  EXPECT_EQ(window(2).record().pos_x, "400");
  EXPECT_EQ(window(1).record().pos_x, "300");

  panel->view_config_clicked(true);
  EXPECT_EQ(view(2).layout, ButtonLayout::EditPanel);
  EXPECT_NE(view(1).layout, ButtonLayout::EditPanel);
}

// Every item is still ticked from five_buttons, so the rule reaches all five buttons.
TEST_F(ButtonPanelOperations, WindowTitleCancelledKeepsTheRulesAndAsksNothingMore) {
  five_buttons();
  panel_view.answer = "CALC";
  panel_view.yes = true;
  panel->window_title_clicked();
  panel_view.answer.reset();
  panel_view.yes = false;
  panel_view.visible = false;
  // No answer counts as a cancel: the titles and snap stay, and the yes/no question is not asked a
  // second time.
  panel->window_title_clicked();
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(window(n).record().window_titles, "CALC") << n;
    EXPECT_TRUE(window(n).record().snap) << n;
  }
  EXPECT_EQ(panel_view.yes_no_asked, 1);
  EXPECT_TRUE(panel_view.visible) << "the panel comes back after a cancel";

  panel_view.answer = "";  // an empty answer clears them
  panel->window_title_clicked();
  EXPECT_EQ(window(0).record().window_titles, "");
}

TEST_F(ButtonPanelOperations, ViewNumbersReachesEveryButtonInEditMode) {
  five_buttons();
  // Unticking item 0 does not keep its number shown, because the command goes to all five buttons.
  panel->item_clicked(0, false);
  panel->view_numbers_clicked(false);
  for (int n = 0; n < 5; ++n) EXPECT_FALSE(view(n).number_shown) << n;
}

TEST_F(ButtonPanelOperations, CommandsOtherThanSaveWaitWhileLocked) {
  load({button("000", "A")});
  // The panel is not opened, so the colour command leaves the face colour as it was, while
  // save_all still writes once the writer has ticked.
  panel->broadcast("COLOR,255");
  EXPECT_EQ(window(0).record().back_colour, ButtonRecord::kButtonFace);
  panel->save_all("/cfg/out.BUT");
  let_writer_run();
  EXPECT_TRUE(files.exists("/cfg/out.BUT"));
}

TEST_F(ButtonPanelOperations, AddAndDuplicate) {
  open = true;
  panel->add_clicked();
  EXPECT_EQ(item_texts(), std::vector<std::string>{"0,Button Text 0"});
  EXPECT_EQ(window(0).record().string_to_send, "Hello !!!");
  EXPECT_EQ(view(0).face_size, (std::pair{1500, 1000}));
  EXPECT_EQ(view(0).layout, ButtonLayout::EditPanel);
  EXPECT_TRUE(view(0).visible);
  EXPECT_FALSE(panel_view.visible);  // the panel keeps being hidden

  window(0).text_edited("Copy me");
  window(0).duplicate_clicked();
  ASSERT_EQ(panel->count(), 2u);
  EXPECT_EQ(window(1).record().text, "Copy me");
  // The copy takes the text edited just before and lands at x 1750.
  EXPECT_EQ(window(1).record().pos_x, "1750");
  EXPECT_EQ(view(0).layout, ButtonLayout::Edit) << "the copied button's edit panel closes";
  EXPECT_EQ(view(1).layout, ButtonLayout::EditPanel);
  EXPECT_EQ(item_texts()[1], "1,Copy me");
}

TEST_F(ButtonPanelOperations, TitleHelpIsShownWithoutAnyButton) {
  panel->title_help_clicked();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("POUND EXPERT, NOTEPAD,PAGE COUNT"), std::string::npos);
}

TEST_F(ButtonPanelOperations, SpeedAndItsHelp) {
  // The scroll position and the speed run opposite ways: 900 gives 100 and 100 gives 900.
  panel->speed_scrolled(900);
  EXPECT_EQ(panel->speed(), 100);
  panel->speed_scrolled(100);
  EXPECT_EQ(panel->speed(), 900);
  panel_view.visible = true;
  panel->speed_help_clicked();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("At the moment the speed = 900"), std::string::npos);
  EXPECT_TRUE(panel_view.visible);
}

TEST_F(ButtonPanelOperations, SwitchingTheSectionOffRemovesEveryButtonAndTheFile) {
  five_buttons();
  panel->view_all_clicked(false);
  files.put("/cfg/DEFAULT_BUTTONS.CFG", "x");
  panel_view.visible = true;
  // remove_all drops every window, deletes DEFAULT_BUTTONS.CFG from the configuration directory
  // and hides the panel; process_events runs whatever it queued.
  panel->remove_all();
  loop.process_events();
  EXPECT_EQ(panel->count(), 0u);
  EXPECT_TRUE(panel->windows().empty());
  EXPECT_FALSE(files.exists("/cfg/DEFAULT_BUTTONS.CFG"));
  EXPECT_FALSE(panel_view.visible);
}

TEST_F(ButtonPanelOperations, RunLeavesEditMode) {
  panel->run_clicked();
  open = true;
  panel->add_clicked();
  window(0).run_clicked();
  // One run comes from the panel and one from the window's own run control, and each reaches
  // services.run once.
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace tavrin::testing
