/*
 * Checks that lines from device and network channels (COM, FIL, TCP, TCPVSP) are treated as data,
 * while the operator's sources (BUT, ALL, USB, KB) run the same text as commands. The clipboard
 * holds a known value, so any run of {CLIPBOARD} shows in the output. The cases follow data
 * through replacement rules, escapes, separators, operator braces and the next line's last-command
 * text, and show which operator commands and rules still apply.
 */
#include <gtest/gtest.h>

#include "case_name.h"
#include "line_core_fixture.h"

namespace tavrin::testing {
namespace {

// Lines from devices and network peers are data: their brace commands are
// never executed, while the same text from the operator keeps full power.
class OutsideData : public LineCoreTest {
 protected:
  // If {CLIPBOARD} runs, "SECRET" appears in the output, which makes a run easy to spot.
  OutsideData() { clipboard.set_text("SECRET"); }
};

// The source a test parameter names by its tag.
Source tagged(const std::string& tag) { return *source::from_tag(tag); }

class FromOutside : public OutsideData, public ::testing::WithParamInterface<std::string> {};

// A value command, a conversion with arguments and a settings change all come out as the text that
// went in.
TEST_P(FromOutside, BraceCommandsComeOutLiterally) {
  EXPECT_EQ(process("{CLIPBOARD}", tagged(GetParam())), "{CLIPBOARD}");
  EXPECT_EQ(process("x{CNV_BYTE[0,AB]}", tagged(GetParam())), "x{CNV_BYTE[0,AB]}");
  EXPECT_EQ(process("{PREFIX[p]}y", tagged(GetParam())), "{PREFIX[p]}y");
}

// Key names pass through, and the keyboard step receives the line unchanged.
TEST_P(FromOutside, KeyNamesStillReachTheKeyboardStep) {
  EXPECT_EQ(process("123{ENTER}", tagged(GetParam())), "123{ENTER}");
  EXPECT_EQ(typed().back(), "123{ENTER}");
}

// RX_DATA, ORI_DATA and a STRING_MID over RX_DATA all keep the data marked, so the {CLIPBOARD}
// they carry is not run.
TEST_P(FromOutside, DataCarriedIntoAReplacementStaysData) {
  add_rule("{ALL_RX}", "[RX_DATA|ORI_DATA|{STRING_MID[RX_DATA,1,0]}]");
  EXPECT_EQ(process("{CLIPBOARD}", tagged(GetParam())), "[{CLIPBOARD}|{CLIPBOARD}|{CLIPBOARD}]");
}

// {ASCII:123} yields the "{" that would open a command, yet "{CLIPBOARD}" is output as text. The
// raw-byte line also comes back unchanged.
TEST_P(FromOutside, EscapesCannotAssembleACommand) {
  EXPECT_EQ(process("{ASCII:123}CLIPBOARD}", tagged(GetParam())), "{CLIPBOARD}");
  EXPECT_EQ(process("\xFDP_OUV\xFD"
                    "CLIPBOARD}",
                    tagged(GetParam())),
            "\xFDP_OUV\xFD"
            "CLIPBOARD}");
}

// A peer's separators and brackets cannot add, move or close arguments.
TEST_P(FromOutside, SeparatorsAndBracketsInDataStayInTheirArgument) {
  add_rule("{ALL_RX}", "<{STRING_MID[RX_DATA,1,5]}>");
  // STRING_MID takes 5 characters from position 1, and the commas of the data do not split its
  // argument.
  EXPECT_EQ(process("a,b,c", tagged(GetParam())), "<a,b,c>") << "the whole text is field 1";
  // Traced: the first 5 characters of "x]}y,2" are "x]}y,", so the data's "]}" did not end the
  // command early.
  EXPECT_EQ(process("x]}y,2", tagged(GetParam())), "<x]}y,>") << "\"]}\" of data closes nothing";
}

// The operator's braces around the data would spell {CLIPBOARD}, but it stays text, while ENTER is
// still a key name.
TEST_P(FromOutside, DataCannotNameACommandBetweenOperatorBraces) {
  add_rule("{ALL_RX}", "{RX_DATA}|{RX_DATA[x]}");
  EXPECT_EQ(process("CLIPBOARD", tagged(GetParam())), "{CLIPBOARD}|{CLIPBOARD[x]}");
  EXPECT_EQ(process("ENTER", tagged(GetParam())), "{ENTER}|{ENTER[x]}") << "keys still pass";
}

// The data's marking carries into LST_TXCMD, so a later button line gets it as text.
TEST_P(FromOutside, DataStaysDataInTheNextLinesLastCommandText) {
  process("{CLIPBOARD}", tagged(GetParam()));
  EXPECT_EQ(process("LST_TXCMD", Source::Button), "{CLIPBOARD}");
}

INSTANTIATE_TEST_SUITE_P(Channels, FromOutside, ::testing::Values("COM", "FIL", "TCP", "TCPVSP"),
                         NamedByText());

class FromOperator : public OutsideData, public ::testing::WithParamInterface<std::string> {};

// The same text from an operator source runs.
TEST_P(FromOperator, BraceCommandsRun) {
  EXPECT_EQ(process("{CLIPBOARD}", tagged(GetParam())), "SECRET");
}

INSTANTIATE_TEST_SUITE_P(Sources, FromOperator, ::testing::Values("BUT", "ALL", "USB", "KB"),
                         NamedByText());

// STRING_RIGHT 3 of "A{B}" is "{B}", kept as text, while the operator's {CLIPBOARD} in the same
// rule runs.
TEST_F(OutsideData, OperatorCommandsAroundDataStillRun) {
  add_rule("{ALL_RX}", "{STRING_RIGHT[RX_DATA,3]}-{CLIPBOARD}");
  EXPECT_EQ(process("A{B}", Source::Serial), "{B}-SECRET");
  EXPECT_EQ(process("12345", Source::Tcp), "345-SECRET");
}

TEST_F(OutsideData, OperatorSeparatorsAroundDataStillSplit) {
  add_rule("{ALL_RX}", "{STRING_MID[RX_DATA,2,3]}|{STRING_MID[x;y,2,1]}");
  // STRING_MID[RX_DATA,2,3] of "abcdef" is "bcd", and in "x;y,2,1" the operator's comma splits the
  // fields, so character 2 of "x;y" is ";".
  EXPECT_EQ(process("abcdef", Source::Tcp), "bcd|;") << "a separator of the operator splits";
}

// Plain replacement rules still rewrite braces inside data.
TEST_F(OutsideData, ARuleCanStillRewriteBracesInData) {
  add_rule("{", "(");
  add_rule("}", ")");
  EXPECT_EQ(process("{CLIPBOARD}", Source::Serial), "(CLIPBOARD)");
}

}  // namespace
}  // namespace tavrin::testing
