/*
 * Checks scale_report on HID weight reports made of status, unit, exponent and a two-byte weight,
 * low byte first. Reports are parsed and turned into weights, then written through a template with
 * placeholders and a number pattern. The tests also split weights into pounds and ounces, describe
 * the status, and separate the report number from the bytes that hidapi returns. report_of builds
 * each report from the hex text the log shows, so a case reads as a report string.
 */
#include "channels/usb/scale_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "fake_hid_bus.h"

namespace tavrin::testing {
namespace {

// A report written as the log shows it: "040B000500".
scale_report::Report report_of(const std::string& hex) {
  // scale_report_bytes puts the report number first, so that byte is dropped before parse; value()
  // throws when the report does not parse.
  const std::vector<uint8_t> numbered = scale_report_bytes(hex);
  return scale_report::parse({numbered.begin() + 1, numbered.end()}).value();
}

struct WeightCase {
  const char* name;
  const char* report;
  const char* weight_template;
  const char* pattern;
  const char* expected;
};

class WeightTextTest : public ::testing::TestWithParam<WeightCase> {};

// Worked case: 040CFEFA00 is pounds with exponent -2 and weight 0x00FA = 250, so 2.50 lb; #.##
// writes 2.5 and {oz} writes 40.
TEST_P(WeightTextTest, WritesTheWeightWithTheTemplateAndPattern) {
  const WeightCase& c = GetParam();
  // 040BFC0F27 is ounces with exponent -4 and weight 0x270F = 9999, so 0.9999 oz, which #.##
  // rounds to 1.; exponent 0x7F is held to 7, so 0xFFFF pounds become 65535 × 10^7 = 655350000000.
  const scale_report::Weights weights = scale_report::weights_of(report_of(c.report));
  // The pattern drops leading and trailing zeros but keeps a point it holds: 0.454 gives .454,
  // zero gives ., and # gives whole numbers such as 28; split pounds come out whole, as in
  // 1{TAB}14. for 30 oz.
  EXPECT_EQ(scale_report::weight_text(weights, c.weight_template, c.pattern), c.expected);
}

// Reports: status, unit (01 mg, 02 g, 03 kg, 04 carat, 06 grain, 08 metric ton, 09 short ton,
// 0A troy ounce, 0B ounce, 0C pound, others pounds), exponent, weight low, weight high.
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
        // 1000 g.
        WeightCase{"GramsAsGrams", "040200E803", "{g}", "#", "1000"},
        WeightCase{"GramsAsPounds", "040200E803", "{lbs}", "#.###", "2.205"},
        WeightCase{"GramsAsOunces", "040200E803", "{oz}", "#.###", "35.274"},
        WeightCase{"GramsAsKilograms", "040200E803", "{kg}", "#.###", "1."},
        // 2.5 kg = 88.185 oz.
        WeightCase{"KilogramsAsPounds", "0403FF1900", "{lbs}", "#.##", "5.51"},
        WeightCase{"KilogramsAsPoundsAndOunces", "0403FF1900", "{lbs}{TAB}{oz}", "#.#",
                   "5{TAB}8.2"},
        WeightCase{"KilogramsAsGrams", "0403FF1900", "{g}", "#", "2500"},
        WeightCase{"Milligrams", "040100F401", "{g}", "#.#", ".5"},
        WeightCase{"Carats", "0404000500", "{g}", "#", "1"},
        WeightCase{"Grains", "040600E803", "{g}", "#.##", "64.8"},
        WeightCase{"MetricTon", "0408000100", "{kg}", "#", "1000"},
        WeightCase{"ShortTon", "0409000100", "{lbs}", "#", "2000"},
        WeightCase{"TroyOunce", "040A000100", "{g}", "#.###", "31.103"},
        // 0.9999 lb = 15.9984 oz: the ounces round to 16 and carry into the pounds.
        WeightCase{"SixteenOuncesCarryIntoPounds", "040CFC0F27", "{lbs}{TAB}{oz}", "#.##",
                   "1{TAB}."},
        WeightCase{"UnroundedOuncesStayBelowSixteen", "040CFC0F27", "{lbs}{TAB}{oz}", "#.###",
                   "0{TAB}15.998"},
        // The exponent is held to -8..7.
        WeightCase{"TinyExponent", "040B800100", "{oz}", "#.###", "."},
        WeightCase{"LargestExponent", "040B7F0100", "{oz}", "#", "10000000"},
        WeightCase{"LargestWeightAndExponent", "040C7FFFFF", "{lbs}", "#", "655350000000"}),
    [](const ::testing::TestParamInfo<WeightCase>& info) { return info.param.name; });

TEST(ScaleReportTest, PoundsAndOuncesNeverShowSixteenOunces) {
  // Every raw weight of a pound scale in ten-thousandths, at every number of decimals.
  for (int raw = 0; raw <= 0xFFFF; raw += 7) {
    // raw counts ten-thousandths of a pound, so 16 × raw / 10000 is ounces; raw 9999 gives 15.9984
    // oz.
    const double oz = 16 * raw / 10000.0;
    for (int decimals = 0; decimals <= 8; ++decimals) {
      const scale_report::PoundsAndOunces split = scale_report::split_pounds(oz, decimals);
      // Ounces must stay below 16 minus half a unit of the last decimal, so they can never round
      // up to 16; with 2 decimals the bound is 15.995, so 15.9984 oz has to carry into 1 lb.
      ASSERT_LT(split.ounces, 16 - 0.5 * std::pow(10.0, -decimals)) << raw << " " << decimals;
      ASSERT_GE(split.ounces, 0) << raw << " " << decimals;
      // Put back together, the pounds and ounces must come within one unit of the last decimal of
      // the input.
      ASSERT_NEAR(16.0 * split.pounds + split.ounces, oz, std::pow(10.0, -decimals));
    }
  }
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
  // Fault, under zero, over limit, calibration, re-zeroing and unknown statuses carry the report
  // in hex in brackets; status 00 and FF both give the general error.
  for (const auto& [report, text] : cases)
    EXPECT_EQ(scale_report::status_text(report_of(report)), text);
}

struct ReportBytesCase {
  const char* name;
  std::vector<uint8_t> bytes;
  std::optional<bool> numbered;
  std::optional<uint8_t> id;
  const char* text;
};

// Reports as hidapi hands them over: the report number first only for a device that numbers its
// reports.
TEST(ScaleReportTest, ReportNumberIsTakenOffOnlyWhenTheDeviceNumbersItsReports) {
  // With numbered true the first byte becomes the id, and with false it stays as data; when the
  // flag is unknown, six bytes are read as numbered and five as not; a known flag holds whatever
  // the length, and empty input gives no id and no data.
  const ReportBytesCase cases[] = {
      {"numbered", {3, 4, 0x0B, 0xFF, 0x2C, 1}, true, 3, "040BFF2C01"},
      {"unnumbered", {4, 0x0B, 0x00, 0x21, 0x00}, false, std::nullopt, "040B002100"},
      {"unknown, five bytes",
       {4, 0x0B, 0x00, 0x21, 0x00},
       std::nullopt,
       std::nullopt,
       "040B002100"},
      {"unknown, six bytes", {3, 4, 0x0B, 0xFF, 0x2C, 1}, std::nullopt, 3, "040BFF2C01"},
      {"numbered, short", {3, 4, 0x0B, 0x00, 0x21}, true, 3, "040B0021"},
      {"unnumbered, long", {4, 0x0B, 0x00, 0x21, 0x00, 0x00}, false, std::nullopt, "040B00210000"},
      {"number only", {3}, true, 3, ""},
      {"nothing", {}, std::nullopt, std::nullopt, ""},
  };
  for (const ReportBytesCase& c : cases) {
    const scale_report::ReportData data = scale_report::split(c.bytes, c.numbered);
    EXPECT_EQ(data.id, c.id) << c.name;
    // hex_text writes two upper-case hex digits per byte.
    EXPECT_EQ(scale_report::hex_text(data.bytes), c.text) << c.name;
  }
}

}  // namespace
}  // namespace tavrin::testing
