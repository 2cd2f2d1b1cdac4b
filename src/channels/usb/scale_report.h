#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrin {

// One data report of a point-of-sale scale as a report text: five bytes after the report
// identifier, each as two upper-case hex digits — status, unit, signed decimal exponent,
// weight low byte, weight high byte.
namespace scale_report {

inline constexpr size_t kLength = 10;
inline const std::string kStatusInMotion = "03";
inline const std::string kStatusStable = "04";

// The report text of the bytes after the identifier (bytes[0]).
std::string text_of(const std::vector<uint8_t>& bytes);

// What the status label shows for the report's status byte, without the weight.
std::string status_text(const std::string& report);

// The weight of the report in every unit the templates name.
struct Weights {
  double lb = 0;
  double oz = 0;
  long long whole_pounds = 0;
  double remaining_oz = 0;
  double kg = 0;
  double g = 0;
};
Weights weights_of(const std::string& report);

// The weight text: the template with one kind of weight placeholder ({lbs} with {oz}, else
// {lbs}, {oz}, {kg}, {g}; either case) replaced by numbers written with the number pattern.
std::string weight_text(const Weights& weights, const std::string& weight_template,
                        const std::string& number_pattern);

}  // namespace scale_report
}  // namespace tavrin
