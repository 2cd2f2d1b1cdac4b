/*
 * Turns a scale's raw HID report into display and output text. split separates an optional report
 * number from the data bytes, and parse reads exactly five data bytes into a Report. weights_of
 * scales the raw weight by its clamped decimal exponent and converts it through the unit table
 * into pounds, ounces, kilograms and grams. weight_text then fills one kind of placeholder in a
 * template with those numbers, formatted by the number pattern. status_text and hex_text give what
 * the status label and the log show for the same report.
 */
#include "channels/usb/scale_report.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "core/text_util.h"

namespace tavrin::scale_report {

namespace {

constexpr double kGramsPerOunce = 28.349523125;
// 16 ounces to the pound gives 453.59237 g.
constexpr double kGramsPerPound = 16 * kGramsPerOunce;
constexpr int kSmallestExponent = -8;
constexpr int kLargestExponent = 7;

struct Unit {
  double grams;
  double ounces;
};

// The weight units of the HID scale usage table, by their index in the report. Ounces and pounds
// carry their exact ounces; the others go through grams. A tael is taken as the Hong Kong tael,
// an avoirdupois ton as the short ton of 2000 pounds.
Unit unit_of(int code) {
  // Metric units store grams and derive ounces, so a kilogram is 1000 g and about 35.274 oz.
  const auto metric = [](double grams) { return Unit{grams, grams / kGramsPerOunce}; };
  switch (code) {
    case 0x01:
      return metric(0.001);  // milligram
    case 0x02:
      return metric(1);  // gram
    case 0x03:
      return metric(1000);  // kilogram
    case 0x04:
      return metric(0.2);  // carat
    case 0x05:
      return metric(37.79936375);  // tael
    case 0x06:
      return metric(0.06479891);  // grain
    case 0x07:
      return metric(1.55517384);  // pennyweight
    case 0x08:
      return metric(1e6);  // metric ton
    case 0x09:
      // 2000 lb times 16 is exactly 32000 oz, so this unit's ounces do not go through grams.
      return {2000 * kGramsPerPound, 32000};  // avoirdupois ton
    case 0x0A:
      return metric(31.1034768);  // troy ounce
    case 0x0B:
      return {kGramsPerOunce, 1};  // ounce
    default:
      // Code 0x0C, pounds, also lands here.
      return {kGramsPerPound, 16};  // pound, and any unit the table lacks
  }
}

// Digits after the point in a number pattern.
int decimals_of(const std::string& pattern) {
  // Counts each '#' or '0' after the first point and skips other characters, so "0.00" and
  // "#,##0.0#" both give 2.
  const size_t point = pattern.find('.');
  if (point == std::string::npos) return 0;
  int decimals = 0;
  for (size_t i = point + 1; i < pattern.size(); ++i) {
    if (pattern[i] == '#' || pattern[i] == '0') ++decimals;
  }
  return decimals;
}

// Every occurrence of the token, in any case, becomes its upper-case form.
std::string upper_token(std::string text, const std::string& token) {
  const std::string upper = to_upper(token);
  // The comparison ignores case at each position, and a match is skipped past once replaced, so
  // "{Lbs}" becomes "{LBS}".
  for (size_t at = 0; at + token.size() <= text.size();) {
    if (to_upper(std::string_view(text).substr(at, token.size())) == upper) {
      text.replace(at, token.size(), upper);
      at += token.size();
    } else {
      ++at;
    }
  }
  return text;
}

std::string replace_all(std::string text, const std::string& token, const std::string& value) {
  for (size_t at = text.find(token); at != std::string::npos;
       at = text.find(token, at + value.size())) {
    text.replace(at, token.size(), value);
  }
  return text;
}

bool has(const std::string& text, const std::string& token) {
  return text.find(token) != std::string::npos;
}

}  // namespace

ReportData split(const std::vector<uint8_t>& bytes, std::optional<bool> numbered) {
  ReportData data;
  if (bytes.empty()) return data;
  // With numbering unknown, a 6-byte report is read as a report number plus five data bytes, and a
  // 5-byte report as data only.
  const bool has_id = numbered.value_or(bytes.size() != kDataBytes);
  if (has_id) data.id = bytes[0];
  data.bytes.assign(bytes.begin() + (has_id ? 1 : 0), bytes.end());
  return data;
}

std::optional<Report> parse(const std::vector<uint8_t>& data) {
  if (data.size() != kDataBytes) return std::nullopt;
  // Byte 2 is reinterpreted as signed, so 0xFE is exponent -2; bytes 3 and 4 are low byte first,
  // so 0x2C 0x01 is a weight of 300.
  return Report{data[0], data[1], static_cast<int8_t>(data[2]),
                static_cast<uint16_t>(data[3] | data[4] << 8)};
}

std::string hex_text(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const uint8_t byte : bytes) {
    // Each byte gives its high nibble first: 0x3A becomes "3A".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

std::string hex_text(const Report& report) {
  // The five data bytes are rebuilt in report order with the weight low byte first, so the text
  // matches the bytes that were read.
  return hex_text({report.status, report.unit, static_cast<uint8_t>(report.exponent),
                   static_cast<uint8_t>(report.weight & 0xFF),
                   static_cast<uint8_t>(report.weight >> 8)});
}

std::string status_text(const Report& report) {
  const std::string bracketed = " [" + hex_text(report) + "]";
  switch (report.status) {
    case 0x01:
      return "Scale fault" + bracketed;
    case 0x02:
      // Stable at zero, in motion and stable carry no hex; the last two end in ": " so the caller
      // can append the weight.
      return "Scale stable at center of zero";
    case kStatusInMotion:
      return "Scale in motion: ";
    case kStatusStable:
      return "Scale weight stable: ";
    case 0x05:
      return "Scale Under Zero" + bracketed;
    case 0x06:
      return "Scale over weight limit" + bracketed;
    case 0x07:
      return "Scale requires calibration" + bracketed;
    case 0x08:
      return "Scale requires re-zeroing" + bracketed;
    default:
      return "Scale error" + bracketed;
  }
}
Weights weights_of(const Report& report) {
  // Weight 300 with exponent -2 gives 3.0 in the report's unit; for kilograms (0x03) that is 3000
  // g, 3 kg, about 105.82 oz and 6.61 lb.
  const int exponent = std::clamp<int>(report.exponent, kSmallestExponent, kLargestExponent);
  const double w = report.weight * std::pow(10.0, exponent);
  const Unit unit = unit_of(report.unit);
  Weights weights;
  weights.oz = w * unit.ounces;
  // Pounds come from ounces, so a report in pounds or ounces keeps its exact figures.
  weights.lb = weights.oz / 16;
  weights.g = w * unit.grams;
  weights.kg = weights.g / 1000;
  return weights;
}

PoundsAndOunces split_pounds(double oz, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Rounding comes before the split: 31.996 oz at 2 decimals becomes 32.00, giving 2 lb 0 oz
  // rather than 1 lb 16.00 oz.
  const double rounded = std::round(oz * scale) / scale;
  const double pounds = std::floor(rounded / 16);
  return {static_cast<long long>(pounds), std::max(0.0, rounded - 16 * pounds)};
}

std::string weight_text(const Weights& weights, const std::string& weight_template,
                        const std::string& number_pattern) {
  std::string text = weight_template;
  // The placeholders are brought to upper case first, so the later searches need only that form.
  for (const char* token : {"{lbs}", "{oz}", "{kg}", "{g}"}) text = upper_token(text, token);
  const auto formatted = [&number_pattern](double value) {
    return format_number(value, number_pattern);
  };
  // Only one kind is filled. {LBS} with {OZ} gives whole pounds and the ounces left; otherwise the
  // first present of LBS, OZ, KG and G wins, and any other placeholder stays as written.
  if (has(text, "{LBS}") && has(text, "{OZ}")) {
    const PoundsAndOunces split = split_pounds(weights.oz, decimals_of(number_pattern));
    // Whole pounds are written with to_string, not with the number pattern.
    text = replace_all(text, "{LBS}", std::to_string(split.pounds));
    return replace_all(text, "{OZ}", formatted(split.ounces));
  }
  if (has(text, "{LBS}")) return replace_all(text, "{LBS}", formatted(weights.lb));
  if (has(text, "{OZ}")) return replace_all(text, "{OZ}", formatted(weights.oz));
  if (has(text, "{KG}")) return replace_all(text, "{KG}", formatted(weights.kg));
  if (has(text, "{G}")) return replace_all(text, "{G}", formatted(weights.g));
  return text;
}

}  // namespace tavrin::scale_report
