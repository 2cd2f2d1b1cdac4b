#include "presenters/hex_bin_converter.h"

#include <cmath>

#include "core/notation.h"
#include "core/number_format.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

constexpr size_t kMostFields = 500;

bool hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Brackets, parentheses and "0x" prefixes become separators, and so does
// every character that is not a hexadecimal digit.
std::string separated_digits(std::string_view input) {
  std::string text = to_upper(trim_blanks(input));
  replace_all(text, "[", "");
  replace_all(text, "]", ",");
  replace_all(text, "(", "");
  replace_all(text, ")", ",");
  replace_all(text, " 0X", ",");
  replace_all(text, "0X", ",");
  for (char& c : text) {
    if (!hex_digit(c)) c = ',';
  }
  return text;
}

// The leading decimal digits of a field; 0 when it starts with a letter.
double leading_decimal(std::string_view field) {
  double value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

double field_value(const std::string& field, ConverterBase base) {
  switch (base) {
    case ConverterBase::Hex:
      return number_from_base(field, 16);
    case ConverterBase::Bin:
      return number_from_base(field, 2);
    case ConverterBase::Dec:
      return leading_decimal(field);
  }
  return 0;
}

// Whole values as their digits; a field too long for any machine number keeps
// the general form, still visibly not a byte.
std::string decimal_text(double value) {
  if (std::isfinite(value) && value < 9e18) return std::to_string(static_cast<long long>(value));
  return format_general(value);
}

}  // namespace

std::string convert_to_escapes(std::string_view input, std::optional<ConverterBase> base) {
  if (!base) return std::string();
  const std::string text = separated_digits(input);
  std::string result;
  size_t start = 0;
  for (size_t field = 0; field < kMostFields && start <= text.size(); ++field) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) {
      result += "{ASCII:" + decimal_text(field_value(text.substr(start, end - start), *base)) + "}";
    }
    start = end + 1;
  }
  return result;
}

}  // namespace tavrin
