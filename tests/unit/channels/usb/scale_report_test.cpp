#include "channels/usb/scale_report.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin::testing {
namespace {

struct WeightCase {
  const char* name;
  const char* report;
  const char* weight_template;
  const char* pattern;
  const char* expected;
};

class WeightTextTest : public ::testing::TestWithParam<WeightCase> {};

TEST_P(WeightTextTest, WritesTheWeightWithTheTemplateAndPattern) {
  const WeightCase& c = GetParam();
  const scale_report::Weights weights = scale_report::weights_of(c.report);
  EXPECT_EQ(scale_report::weight_text(weights, c.weight_template, c.pattern), c.expected);
}

// Reports: status, unit (0B ounces, anything else pounds), exponent, weight low, weight high.
INSTANTIATE_TEST_SUITE_P(
    Reports, WeightTextTest,
    ::testing::Values(
        // 300 × 10^-1 oz = 30 oz: 1 lb 14 oz.
        WeightCase{"PoundsAndOuncesSplit", "040BFF2C01", "{lbs}{TAB}{oz}{ENTER}", "#.###",
                   "1{TAB}14.{ENTER}"},
        WeightCase{"PoundsAndOuncesOnTwoLines", "040B002800", "{lbs}{ENTER}{oz}{ENTER}", "#.#",
                   "2{ENTER}8.{ENTER}"},
        WeightCase{"PoundsFromOunces", "040BFF2C01", "{lbs}", "#.###", "1.875"},
        WeightCase{"KilogramsOfSixteenOunces", "040B001000", "{kg}{TAB}", "#.###", ".454{TAB}"},
        WeightCase{"GramsOfSixteenOunces", "040B001000", "{g}", "#.###", "453.592"},
        WeightCase{"GramsWholeNumber", "040B000100", "{g}", "#", "28"},
        WeightCase{"PoundUnitHundredths", "040CFEFA00", "{lbs}", "#.##", "2.5"},
        WeightCase{"OuncesOfPounds", "040CFEFA00", "{oz}", "#.#", "40."},
        WeightCase{"UnknownUnitIsPounds", "04FF000100", "{lbs}", "#", "1"},
        WeightCase{"HalfOunceHasNoLeadingZero", "030BFF0500", "{oz}", "#.###", ".5"},
        WeightCase{"LastDecimalRounded", "040BFC0F27", "{oz}", "#.##", "1."},
        WeightCase{"UpperCasePlaceholders", "040CFEFA00", "W={LBS} {LBS}", "#.#", "W=2.5 2.5"},
        WeightCase{"PoundsBeforeKilograms", "040CFEFA00", "{kg}/{lbs}", "#.#", "{KG}/2.5"},
        WeightCase{"NoPlaceholderLeftAsItIs", "040CFEFA00", "{ENTER}", "#.###", "{ENTER}"},
        WeightCase{"ZeroWeight", "040B000000", "{oz}", "#.###", "."},
        WeightCase{"TinyExponent", "040B800100", "{oz}", "#.###", "."}),
    [](const ::testing::TestParamInfo<WeightCase>& info) { return info.param.name; });

TEST(ScaleReportTest, LargestWeightAndExponentStayDigits) {
  const scale_report::Weights weights = scale_report::weights_of("040C7FFFFF");
  const std::string text = scale_report::weight_text(weights, "{g}", "#.###");
  ASSERT_FALSE(text.empty());
  for (char c : text)
    EXPECT_TRUE((c >= '0' && c <= '9') || c == '.' || c == 'E' || c == '+') << text;
}

TEST(ScaleReportTest, WholePoundsOfOunces) {
  const scale_report::Weights weights = scale_report::weights_of("040BFF2C01");
  EXPECT_DOUBLE_EQ(weights.oz, 30);
  EXPECT_EQ(weights.whole_pounds, 1);
  EXPECT_DOUBLE_EQ(weights.remaining_oz, 14);
}

TEST(ScaleReportTest, StatusTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {"010B000000", "Scale fault [010B000000]"},
      {"020B000000", "Scale stable at center of zero"},
      {"030B000100", "Scale in motion: "},
      {"040B000100", "Scale weight stable: "},
      {"050B000000", "Scale Under Zero [050B000000]"},
      {"060B000000", "Scale over weight limit [060B000000]"},
      {"070B000000", "Scale requires calibration [070B000000]"},
      {"080B000000", "Scale requires re-zeroing [080B000000]"},
      {"000B000000", "Scale error [000B000000]"},
      {"FF0B000000", "Scale error [FF0B000000]"},
  };
  for (const auto& [report, text] : cases) EXPECT_EQ(scale_report::status_text(report), text);
}

TEST(ScaleReportTest, ReportTextSkipsTheIdentifier) {
  EXPECT_EQ(scale_report::text_of({3, 4, 0x0B, 0xFF, 0x2C, 1}), "040BFF2C01");
  EXPECT_EQ(scale_report::text_of({3}), "");
  EXPECT_EQ(scale_report::text_of({}), "");
}

}  // namespace
}  // namespace tavrin::testing
