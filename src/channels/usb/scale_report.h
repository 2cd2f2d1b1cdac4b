#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// One data report of a point-of-sale scale as a report text: its five data bytes, each as two
// upper-case hex digits — status, unit (an index into the scale weight units: 02 grams, 0B
// ounces, 0C pounds, ...), signed decimal exponent, weight low byte, weight high byte.
namespace scale_report {

inline constexpr size_t kLength = 10;
inline const std::string kStatusInMotion = "03";
inline const std::string kStatusStable = "04";

inline constexpr size_t kDataBytes = kLength / 2;

// A report as the device sent it, split into its report number (when the device numbers its
// reports) and the report text of its data bytes. When the device's numbering is unknown, a
// report of exactly five bytes is taken as unnumbered and any other as numbered.
struct ReportData {
  std::optional<uint8_t> id;
  std::string text;
};
ReportData split(const std::vector<uint8_t>& bytes, std::optional<bool> numbered);

// What the status label shows for the report's status byte, without the weight.
std::string status_text(const std::string& report);

// The weight of the report in every unit the templates name, converted from the scale's unit.
// An unknown unit is taken as pounds. The exponent is held to what a HID unit exponent can say
// (-8 to 7), so a faulty report never types hundreds of digits.
struct Weights {
  double lb = 0;
  double oz = 0;
  double kg = 0;
  double g = 0;
};
Weights weights_of(const std::string& report);

// Whole pounds and the ounces left, split after the ounces are rounded to the given decimals,
// so the ounces never read 16.
struct PoundsAndOunces {
  long long pounds = 0;
  double ounces = 0;
};
PoundsAndOunces split_pounds(double oz, int decimals);

// The weight text: the template with one kind of weight placeholder ({lbs} with {oz}, else
// {lbs}, {oz}, {kg}, {g}; either case) replaced by numbers written with the number pattern.
std::string weight_text(const Weights& weights, const std::string& weight_template,
                        const std::string& number_pattern);

}  // namespace scale_report
}  // namespace tavrin
