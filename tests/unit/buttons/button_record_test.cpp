/*
 * Checks the mapping between a ButtonRecord and one line of a button file. button_file_line writes
 * a record as eighteen separated fields, and read_button_line fills a copy of the record it is
 * given from a line. read_flag and title_count each read a single field. Each round-trip case
 * parses a stored line and writes it again, so one expectation shows both the parsing rules and
 * that what was loaded is written back unchanged.
 */
#include "buttons/button_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"

namespace tavrin {
namespace {

constexpr char S = kButtonFieldSeparator;

std::string join(const std::vector<std::string>& fields) {
  std::string text;
  // The separator goes only between fields, so a single field gives no separator at all.
  for (size_t i = 0; i < fields.size(); ++i) text += (i ? std::string(1, S) : "") + fields[i];
  return text;
}

TEST(ButtonFileLine, WritesEighteenFieldsWithTheNumberInThreeDigits) {
  ButtonRecord r;
  r.number = 7;
  r.text = "Tare";
  r.string_to_send = "T{ENTER}";
  r.pos_x = "1200";
  r.pos_y = "300";
  r.window_titles = "NOTEPAD, POUND EXPERT";
  r.back_colour = 255;
  r.font = {"Arial", true, false, 12, false, true};
  r.picture = "PICB_0503240800007.BMP";
  r.snap = true;
  // Width and height are left at the record defaults and come out as 1500 and 1000. Flags are
  // written as 1 and 0, and the number is padded to three digits.
  EXPECT_EQ(button_file_line(r), join({"007", "Tare", "T{ENTER}", "1200", "300", "1500", "1000",
                                       "NOTEPAD, POUND EXPERT", "255", "Arial", "1", "0", "Arial",
                                       "12", "0", "1", "PICB_0503240800007.BMP", "1"}));
}

TEST(ButtonFileLine, DropsLineBreaksAndWritesSystemColoursNegative) {
  ButtonRecord r;
  r.string_to_send = "first\r\nsecond\n";
  const std::string line = button_file_line(r);
  EXPECT_EQ(line.find('\r'), std::string::npos);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find("firstsecond"), std::string::npos);
  // A default record writes its colour as -2147483633 and its font size as 8.25.
  EXPECT_NE(line.find(S + std::string("-2147483633") + S), std::string::npos);
  EXPECT_NE(line.find(S + std::string("8.25") + S), std::string::npos);
}

struct RoundTrip {
  const char* name;
  std::vector<std::string> read;   // the fields of the stored line
  // The number field is not carried over: 123 and 004 both come back as 000.
  std::vector<std::string> saved;  // the fields written again (number 000)
};

class ButtonLineRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ButtonLineRoundTrip, LoadsByTheRulesAndSavesWhatItLoaded) {
  // ButtonRecord{} supplies the value of every field that the line leaves out or that fails its
  // check.
  const ButtonRecord record = read_button_line(join(GetParam().read), ButtonRecord{});
  EXPECT_EQ(button_file_line(record), join(GetParam().saved));
}

const std::string kFace = "-2147483633";
const std::string kSans = "MS Sans Serif";

// Worked cases: "&HFF" reads as 255. A height of 100000 is replaced by 1000, while widths of 0
// stay. An empty font name becomes MS Sans Serif, and a font size of "0" or "big" becomes 8.25.
// The flags "yes" and "x" read as 0, while "TRUE", "Vrai" and "1.0" read as 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, ButtonLineRoundTrip,
    ::testing::Values(
        RoundTrip{"a full line is kept as it stands, whatever number it carries",
                  {"123", "Go", "{F1}", "100", "200", "900", "600", "CALC", "255", "Arial", "1",
                   "0", "Arial", "10.5", "1", "0", "PICB_1.BMP", "1"},
                  {"000", "Go", "{F1}", "100", "200", "900", "600", "CALC", "255", "Arial", "1",
                   "0", "Arial", "10.5", "1", "0", "PICB_1.BMP", "1"}},
        RoundTrip{"three fields: position and size empty, the rest at its defaults",
                  {"004", "Only", "text"},
                  {"000", "Only", "text", "", "", "", "", "", kFace, kSans, "0", "0", kSans, "8.25",
                   "0", "0", "", "0"}},
        RoundTrip{"extra separators are cut after the eighteenth field",
                  {"000", "A", "B",     "1", "2", "3", "4", "",  "0",     "Arial",
                   "0",   "0", "Arial", "9", "0", "0", "",  "0", "extra", "more"},
                  {"000", "A", "B", "1", "2", "3", "4", "", "0", "Arial", "0", "0", "Arial", "9",
                   "0", "0", "", "0"}},
        RoundTrip{"numbers that are not numbers: positions kept as text, colour and size default",
                  {"000", "A", "B", "left", "top", "wide", "high", "", "red", "Arial", "yes",
                   "TRUE", "Arial", "big", "Vrai", "1.0", "", "x"},
                  {"000", "A", "B", "left", "top", "wide", "high", "", kFace, "Arial", "0", "1",
                   "Arial", "8.25", "1", "1", "", "0"}},
        RoundTrip{"sizes of 0 are kept, sizes beyond the scroll bars keep the default",
                  {"000", "A", "B", "0", "0", "0", "100000", "", "&HFF", "", "0", "0", "", "0", "0",
                   "0", "", "0"},
                  {"000", "A", "B", "0", "0", "0", "1000", "", "255", kSans, "0", "0", kSans,
                   "8.25", "0", "0", "", "0"}},
        RoundTrip{"an empty text stays empty",
                  {"000", "", "x", "1", "1", "1", "1", "", "0", "Arial", "0", "0", "Arial", "8",
                   "0", "0", "", "0"},
                  {"000", "", "x", "1", "1", "1", "1", "", "0", "Arial", "0", "0", "Arial", "8",
                   "0", "0", "", "0"}}),
    [](const auto& info) { return testing::case_name(info.param.name, info.index); });

TEST(ButtonFields, FlagsAndTitleCounts) {
  // By these cases a flag is set when, trimmed, it reads as the number 1 or contains TRUE or VRAI
  // in any case; 2, False and oui are not set.
  for (const char* yes : {"1", " 1 ", "1.0", "True", "true", "VRAI", "xTRUEx"}) {
    EXPECT_TRUE(read_flag(yes)) << yes;
  }
  for (const char* no : {"0", "", "2", "False", "oui"}) EXPECT_FALSE(read_flag(no)) << no;
  // Blank text counts no titles; commas split the rest, with or without a blank after them.
  EXPECT_EQ(title_count(""), 0);
  EXPECT_EQ(title_count("   "), 0);
  EXPECT_EQ(title_count("NOTEPAD"), 1);
  EXPECT_EQ(title_count("POUND EXPERT, NOTEPAD,PAGE COUNT"), 3);
}

}  // namespace
}  // namespace tavrin
