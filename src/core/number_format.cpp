#include "core/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tavrin {

namespace {

constexpr int kSignificantDigits = 15;

// The value as D.DDDDDDDDDDDDDDe+XX with 15 significant digits, written the
// same whatever the process's locale says.
void scientific(char* buffer, size_t size, double value) {
  const auto result = std::to_chars(buffer, buffer + size, value, std::chars_format::scientific,
                                    kSignificantDigits - 1);
  *result.ptr = '\0';
}

// The value as decimal digits, rounded to 15 significant digits first (so that
// 1.005 is the decimal 1.005 and not its binary neighbour), then rounded half
// away from zero to `decimals` places. Returns the integer and fraction digits.
struct Decimal {
  std::string integer;   // no leading zeros; empty for 0
  std::string fraction;  // exactly `decimals` digits
  bool negative = false;
};

Decimal to_decimal(double value, int decimals) {
  Decimal d;
  d.negative = value < 0;
  char buffer[64] = {};
  scientific(buffer, sizeof buffer - 1, std::fabs(value));
  // buffer: D.DDDDDDDDDDDDDDe[+-]XX
  std::string digits;
  digits += buffer[0];
  const char* p = buffer + 2;
  while (*p != 'e') digits += *p++;
  const int exponent = std::atoi(p + 1);
  // digits[0] has weight 10^exponent; shift into an integer and fraction string.
  const int point = exponent + 1;  // digits before the decimal point
  std::string whole = point > 0 ? digits.substr(0, std::min<size_t>(point, digits.size())) : "";
  while (static_cast<int>(whole.size()) < point) whole += '0';
  std::string frac = point >= 0
                         ? (static_cast<size_t>(point) < digits.size() ? digits.substr(point) : "")
                         : std::string(-point, '0') + digits;
  const bool round_up = static_cast<int>(frac.size()) > decimals && frac[decimals] >= '5';
  frac.resize(decimals, '0');
  if (round_up) {
    std::string all = whole + frac;
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0 && all[i] == '9'; --i) all[i] = '0';
    if (i >= 0) {
      ++all[i];
    } else {
      all.insert(all.begin(), '1');
    }
    whole = all.substr(0, all.size() - frac.size());
    frac = all.substr(whole.size());
  }
  const size_t first = whole.find_first_not_of('0');
  d.integer = first == std::string::npos ? "" : whole.substr(first);
  d.fraction = frac;
  if (d.integer.empty() && d.fraction.find_first_not_of('0') == std::string::npos) {
    d.negative = false;
  }
  return d;
}

bool is_digit_placeholder(char c) { return c == '0' || c == '#'; }

std::string group_thousands(const std::string& digits) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// The integer section of a pattern: digits fill the placeholders from the
// right, digits beyond the placeholders go with the first one, literals stay
// where they stand.
std::string format_integer_section(const std::string& section, std::string digits) {
  const size_t first_placeholder = section.find_first_of("0#");
  if (first_placeholder == std::string::npos) return section + digits;
  const size_t last_placeholder = section.find_last_of("0#");
  const size_t first_zero = section.find('0');
  bool grouping = false;
  size_t placeholders = 0;
  size_t required = 0;
  std::string body;  // placeholders and literals between the first and the last placeholder
  for (size_t i = first_placeholder; i <= last_placeholder; ++i) {
    const char c = section[i];
    if (c == ',') {
      grouping = true;
      continue;
    }
    if (is_digit_placeholder(c)) {
      ++placeholders;
      if (first_zero != std::string::npos && i >= first_zero) ++required;
    }
    body += c;
  }
  while (digits.size() < required) digits.insert(digits.begin(), '0');
  std::string filled;
  if (grouping) {
    filled = group_thousands(digits);
  } else {
    // Fill from the right; literals inside the digits keep their places.
    size_t next = digits.size();
    for (size_t i = body.size(); i-- > 0;) {
      if (!is_digit_placeholder(body[i])) {
        filled.insert(filled.begin(), body[i]);
        continue;
      }
      const bool leftmost = --placeholders == 0;
      const size_t take = leftmost ? next : std::min<size_t>(next, 1);
      filled.insert(0, digits.substr(next - take, take));
      next -= take;
    }
  }
  return section.substr(0, first_placeholder) + filled + section.substr(last_placeholder + 1);
}

// The fraction section: digits fill the placeholders from the left; trailing
// zeros that fall on "#" are left out.
std::string format_fraction_section(const std::string& section, const std::string& digits) {
  std::string kept = digits;
  size_t optional_tail = 0;
  for (size_t i = section.size(); i-- > 0;) {
    if (section[i] == '0') break;
    if (section[i] == '#') ++optional_tail;
  }
  while (optional_tail-- > 0 && !kept.empty() && kept.back() == '0') kept.pop_back();
  std::string out;
  size_t next = 0;
  for (char c : section) {
    if (!is_digit_placeholder(c)) {
      out += c;
    } else if (next < kept.size()) {
      out += kept[next++];
    }
  }
  return out;
}

}  // namespace

std::string format_general(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == 0) return "0";
  char buffer[64];
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e15 || magnitude < 1e-4) {
    scientific(buffer, sizeof buffer - 1, value);
    std::string text = buffer;
    const size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
      mantissa.erase(mantissa.find_last_not_of('0') + 1);
      if (mantissa.back() == '.') mantissa.pop_back();
    }
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return mantissa + buffer;
  }
  const int integer_digits =
      magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  const Decimal d = to_decimal(value, std::max(0, kSignificantDigits - integer_digits));
  std::string fraction = d.fraction;
  fraction.erase(fraction.find_last_not_of('0') + 1);
  std::string text = d.integer.empty() ? "0" : d.integer;
  if (!fraction.empty()) text += "." + fraction;
  return d.negative ? "-" + text : text;
}

std::string format_number(double value, const std::string& pattern) {
  if (pattern.empty()) return format_general(value);
  if (!std::isfinite(value)) value = 0;
  const size_t point = pattern.find('.');
  const std::string integer_section = pattern.substr(0, point);
  const std::string fraction_section = point == std::string::npos ? "" : pattern.substr(point + 1);
  int decimals = 0;
  for (char c : fraction_section) decimals += is_digit_placeholder(c) ? 1 : 0;
  const Decimal d = to_decimal(value, decimals);
  std::string text = format_integer_section(integer_section, d.integer);
  if (point != std::string::npos)
    text += "." + format_fraction_section(fraction_section, d.fraction);
  return d.negative ? "-" + text : text;
}

}  // namespace tavrin
