#include "channels/usb/scale_report.h"

#include <cmath>
#include <cstdio>

#include "core/number_format.h"
#include "core/text_util.h"

namespace tavrin::scale_report {

namespace {

constexpr double kKgPerOunce = 0.028349523125;
constexpr double kGramsPerOunce = 28.349523125;
const std::string kOunceUnit = "0B";

int byte_at(const std::string& report, int index) {
  return std::stoi(report.substr(static_cast<size_t>(index) * 2, 2), nullptr, 16);
}

// Every occurrence of the token, in any case, becomes its upper-case form.
std::string upper_token(std::string text, const std::string& token) {
  const std::string upper = to_upper(token);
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

std::string text_of(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (size_t i = 1; i < bytes.size(); ++i) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
    text += hex;
  }
  return text;
}

std::string status_text(const std::string& report) {
  const std::string status = report.substr(0, 2);
  const std::string bracketed = " [" + report + "]";
  if (status == "01") return "Scale fault" + bracketed;
  if (status == "02") return "Scale stable at center of zero";
  if (status == kStatusInMotion) return "Scale in motion: ";
  if (status == kStatusStable) return "Scale weight stable: ";
  if (status == "05") return "Scale Under Zero" + bracketed;
  if (status == "06") return "Scale over weight limit" + bracketed;
  if (status == "07") return "Scale requires calibration" + bracketed;
  if (status == "08") return "Scale requires re-zeroing" + bracketed;
  return "Scale error" + bracketed;
}

Weights weights_of(const std::string& report) {
  const int exponent = static_cast<int8_t>(byte_at(report, 2));
  const double raw = byte_at(report, 4) * 256 + byte_at(report, 3);
  const double w = raw * std::pow(10.0, exponent);
  Weights weights;
  const bool ounces = report.substr(2, 2) == kOunceUnit;
  weights.oz = ounces ? w : 16 * w;
  weights.lb = ounces ? w / 16 : w;
  const double whole = std::floor(weights.oz / 16);
  weights.whole_pounds = static_cast<long long>(whole);
  weights.remaining_oz = weights.oz - 16 * whole;
  weights.kg = weights.oz * kKgPerOunce;
  weights.g = weights.oz * kGramsPerOunce;
  return weights;
}

std::string weight_text(const Weights& weights, const std::string& weight_template,
                        const std::string& number_pattern) {
  std::string text = weight_template;
  for (const char* token : {"{lbs}", "{oz}", "{kg}", "{g}"}) text = upper_token(text, token);
  const auto formatted = [&number_pattern](double value) {
    return format_number(value, number_pattern);
  };
  if (has(text, "{LBS}") && has(text, "{OZ}")) {
    text = replace_all(text, "{LBS}", std::to_string(weights.whole_pounds));
    return replace_all(text, "{OZ}", formatted(weights.remaining_oz));
  }
  if (has(text, "{LBS}")) return replace_all(text, "{LBS}", formatted(weights.lb));
  if (has(text, "{OZ}")) return replace_all(text, "{OZ}", formatted(weights.oz));
  if (has(text, "{KG}")) return replace_all(text, "{KG}", formatted(weights.kg));
  if (has(text, "{G}")) return replace_all(text, "{G}", formatted(weights.g));
  return text;
}

}  // namespace tavrin::scale_report
