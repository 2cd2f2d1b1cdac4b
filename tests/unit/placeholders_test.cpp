/*
 * Tests placeholders filled while a line is scanned: input boxes and the answer slots they fill,
 * the clipboard, date and time, and the current prefix and suffix. It uses the fixture's fake
 * input box, clipboard and virtual clock.
 */
#include <gtest/gtest.h>

#include "line_core_fixture.h"

namespace tavrin::testing {
namespace {

// The INPUT_BOX fields are prompt, title, x, y and default, and an x and y of 0,0 leave position
// empty. Answers are given out in order, and {ANSWERnn} reads slot nn, while an unfilled slot
// gives empty text.
TEST_F(LineCoreTest, InputBoxesFillTheAnswerSlotsInOrder) {
  input_box.answers = {"first", "second"};
  EXPECT_EQ(process("{INPUT_BOX[Lot?,Entry,0,0,L1]}/{INPUT_BOX[Qty?,Entry]}/{ANSWER01}/{ANSWER02}"),
            "first/second/first/second");
  ASSERT_EQ(input_box.questions.size(), 2u);
  EXPECT_EQ(input_box.questions[0].prompt, "Lot?");
  EXPECT_EQ(input_box.questions[0].title, "Entry");
  EXPECT_EQ(input_box.questions[0].default_answer, "L1");
  EXPECT_FALSE(input_box.questions[0].position.has_value());
  // The slots keep their values for later lines.
  EXPECT_EQ(process("{ANSWER02}{ANSWER03}"), "second");
}

// Only 0,0 is shown to mean no position, and 1440,0 keeps both values.
TEST_F(LineCoreTest, AnInputBoxWithAPositionOpensThere) {
  process("{INPUT_BOX[p,t,1440,0,d]}");
  ASSERT_EQ(input_box.questions.size(), 1u);
  ASSERT_TRUE(input_box.questions[0].position.has_value());
  EXPECT_EQ(input_box.questions[0].position->x_twips, 1440);
  EXPECT_EQ(input_box.questions[0].position->y_twips, 0);
}

// 26 boxes fill 25 slots: the 26th answer still replaces its command but is not stored.
TEST_F(LineCoreTest, AnswersBeyondTheTwentyFifthReplaceTheirCommandButAreNotStored) {
  std::string line;
  std::string expected;
  for (int i = 1; i <= 26; ++i) {
    input_box.answers.push_back("a" + std::to_string(i) + ",");
    line += "{INPUT_BOX[q]}";
    expected += "a" + std::to_string(i) + ",";
  }
  EXPECT_EQ(process(line), expected);
  for (int slot = 1; slot <= 25; ++slot) {
    EXPECT_EQ(core.state.answers[slot - 1], "a" + std::to_string(slot) + ",");
  }
}

// With no input box, the default answer is used.
TEST_F(LineCoreTest, WithoutAnInputBoxTheDefaultAnswers) {
  core.desktop.input_box = nullptr;
  EXPECT_EQ(process("{INPUT_BOX[q,t,0,0,42]}"), "42");
}

// A clipboard holding {CLIPBOARD} expands to empty text instead of looping. Other placeholders in
// the clipboard text are expanded, and with no clipboard the result is empty.
TEST_F(LineCoreTest, TheClipboardNeverLoopsOnItself) {
  clipboard.set_text("{CLIPBOARD}");
  EXPECT_EQ(process("[{CLIPBOARD}]"), "[]");
  clipboard.set_text("{CURTIME}");
  loop.set_time_of_day(9 * 3600 + 30);
  EXPECT_EQ(process("{CLIPBOARD}"), "09:00:30");
  core.desktop.clipboard = nullptr;
  EXPECT_EQ(process("[{CLIPBOARD}]"), "[]");
}

// 59.9 seconds shows as 59, so the time is cut rather than rounded, and "yyyy" works as well as
// "YYYY". {CURPREFIX} gives the prefix inside the line while the prefix is also added in front,
// hence "PPSS".
TEST_F(LineCoreTest, ValuePlaceholders) {
  loop.set_date({2024, 3, 5});
  loop.set_time_of_day(23 * 3600 + 59 * 60 + 59.9);
  core.settings.prefix = "";
  EXPECT_EQ(process("{CURDATE:DD-MM-YYYY} {CURDATE:yyyy}{CURTIME}"), "05-03-2024 202423:59:59");
  core.settings.prefix = "P";
  core.settings.suffix = "S";
  EXPECT_EQ(process("{CURPREFIX}{CURSUFIX}"), "PPSS");
}

}  // namespace
}  // namespace tavrin::testing
