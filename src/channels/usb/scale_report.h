#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// One data report of a point-of-sale scale: its five data bytes are the status, the unit (an
// index into the scale weight units: 02 grams, 0B ounces, 0C pounds, ...), the signed decimal
// exponent and the weight, low byte first.
namespace scale_report {

inline constexpr size_t kDataBytes = 5;
inline constexpr uint8_t kStatusInMotion = 0x03;
inline constexpr uint8_t kStatusStable = 0x04;

struct Report {
  uint8_t status = 0;
  uint8_t unit = 0;
  int8_t exponent = 0;
  uint16_t weight = 0;
  bool operator==(const Report&) const = default;
};

// A report as the device sent it, split into its report number (when the device numbers its
// reports) and its data bytes. When the device's numbering is unknown, a report of exactly five
// bytes is taken as unnumbered and any other as numbered.
struct ReportData {
  std::optional<uint8_t> id;
  std::vector<uint8_t> bytes;
};
ReportData split(const std::vector<uint8_t>& bytes, std::optional<bool> numbered);

// The report the data bytes make; none unless there are exactly five.
std::optional<Report> parse(const std::vector<uint8_t>& data);

// Bytes as the log and the status show them: two upper-case hex digits each.
std::string hex_text(const std::vector<uint8_t>& bytes);
std::string hex_text(const Report& report);

// What the status label shows for the report's status byte, without the weight.
std::string status_text(const Report& report);

// The weight of the report in every unit the templates name, converted from the scale's unit.
// An unknown unit is taken as pounds. The exponent is held to what a HID unit exponent can say
// (-8 to 7), so a faulty report never types hundreds of digits.
struct Weights {
  double lb = 0;
  double oz = 0;
  double kg = 0;
  double g = 0;
};
Weights weights_of(const Report& report);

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
