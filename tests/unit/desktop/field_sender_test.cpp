/*
 * Tests FieldSender against simulated applications whose actions list records writes and clicks in
 * order. A window is found by part of its title, regardless of case, or by its handle followed by
 * a comma. Text goes into every control of that window with the given number. kClickButton presses
 * only buttons and returns the matching controls it refused. The found_window_entry and
 * control_number helpers are checked on their own.
 */
#include "desktop/field_sender.h"

#include <gtest/gtest.h>

#include "recording_desktop_events.h"

namespace tavrin::testing {
namespace {

using Lines = std::vector<std::string>;

class FieldSenderTest : public ::testing::Test {
 protected:
  SimulatedApplications applications;
  FieldSender sender{applications};
};

TEST_F(FieldSenderTest, FindsTheWindowByAPartOfItsTitleInAnyCaseAndWritesIntoItsControl) {
  const long other = applications.add_window("Stock sheet");
  // This window also has control 15, but its title lacks "notepad", so it is left alone, as is the
  // editor's control 14.
  applications.add_control(other, 15);
  const long editor = applications.add_window("Untitled - Notepad");
  applications.add_control(editor, 14);
  const long field = applications.add_control(editor, 15);
  sender.send_to_field("notepad", 15, "4711");
  EXPECT_EQ(applications.actions, (Lines{"write " + std::to_string(field) + " 4711"}));
}

TEST_F(FieldSenderTest, EveryControlWithTheNumberGetsTheText) {
  const long window = applications.add_window("Order Entry");
  const long first = applications.add_control(window, 7);
  const long second = applications.add_control(window, 7);
  sender.send_to_field("order", 7, "x");
  EXPECT_EQ(applications.actions, (Lines{"write " + std::to_string(first) + " x",
                                         "write " + std::to_string(second) + " x"}));
}

TEST_F(FieldSenderTest, ClickButtonClicksAndIsNeverWritten) {
  const long window = applications.add_window("Order Entry");
  const long button = applications.add_button(window, 3, "OK");
  // When only a button matches, it is clicked and the refused list is empty.
  EXPECT_TRUE(sender.send_to_field("Entry", 3, FieldSender::kClickButton).empty());
  EXPECT_EQ(applications.actions, (Lines{"click " + std::to_string(button)}));
}

// "Activating" a text entry submits its form: only what can be pressed is.
TEST_F(FieldSenderTest, ClickButtonLeavesFieldsAndLabelsAloneAndSaysWhich) {
  const long window = applications.add_window("Order Entry");
  applications.add_control(window, 3, "Name");
  // A text entry and a control of kind Other share number 3 with the button. Both are refused and
  // returned in the order they were added.
  applications.add_control(window, 3, "Total", ControlKind::Other);
  const long button = applications.add_button(window, 3, "OK");
  const auto refused = sender.send_to_field("Entry", 3, FieldSender::kClickButton);
  EXPECT_EQ(applications.actions, (Lines{"click " + std::to_string(button)}));
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused[0].title, "Name");
  EXPECT_EQ(refused[1].title, "Total");
}

TEST_F(FieldSenderTest, ATitleOrANumberThatMatchesNothingChangesNothing) {
  const long window = applications.add_window("Order Entry");
  applications.add_control(window, 3);
  sender.send_to_field("Invoice", 3, "x");
  sender.send_to_field("Order", 4, "x");
  EXPECT_TRUE(applications.actions.empty());
}

TEST(FoundWindowEntry, IsTheHandleAndTheTitleWithoutCommas) {
  // Each comma in the title becomes a space, so "Orders, March" gets two spaces. An empty title is
  // shown as the handle in angle brackets.
  EXPECT_EQ(found_window_entry({42, "Orders, March"}), "42,Orders  March");
  EXPECT_EQ(found_window_entry({7, ""}), "7,<7>");
}

TEST_F(FieldSenderTest, AWindowIsAlsoFoundByItsHandle) {
  applications.add_window("Order Entry");
  const long second = applications.add_window("Order Entry");
  applications.add_control(second, 3);
  // The handle followed by a comma picks the second of two windows with the same title.
  sender.send_to_field(std::to_string(second) + ",", 3, "x");
  EXPECT_FALSE(applications.actions.empty());
}

TEST(ControlNumber, KeepsTheDigitsOnly) {
  // Only the digits count, so " 1a2 " gives 12 and "007" gives 7. No digits, or twenty digits that
  // overflow a long, give -1.
  const std::pair<std::string, long> cases[] = {
      {"15", 15}, {"ID=1234", 1234}, {" 1a2 ", 12}, {"007", 7},
      {"0", 0},   {"none", -1},      {"", -1},      {"12345678901234567890", -1},
  };
  for (const auto& [field, number] : cases) EXPECT_EQ(control_number(field), number) << field;
}

}  // namespace
}  // namespace tavrin::testing
