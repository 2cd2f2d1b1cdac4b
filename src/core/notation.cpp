/*
 * Converts between texts and numbers in the operator's notation. read_number drops blanks wherever
 * they stand and reads either &H or &O digits or a decimal with an optional E or D exponent.
 * Anything it cannot read, out of range or not finite gives 0. The rounding helpers clamp to
 * integer ranges, and the string helpers convert ASCII escapes, replace text, read or write
 * separated fields, and convert numbers to and from bases 2 to 36.
 */
#include "core/notation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/ascii_escapes.h"
#include "core/line_text.h"

namespace tavrin {

namespace {

bool is_skipped_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The characters that take part in a number, blanks, tabs and line feeds
// removed wherever they stand.
std::string without_blanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (!is_skipped_blank(c)) out += c;
  }
  return out;
}

double read_radix_prefixed(std::string_view digits, int base) {
  double value = 0;
  for (char c : digits) {
    // A character that is not a digit of the base maps to base itself, which ends the number:
    // "&H1FZ" reads 1F = 31 and stops at Z, and "&O78" reads 7 and stops at 8.
    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                  : std::isxdigit(static_cast<unsigned char>(c))
                      ? std::toupper(static_cast<unsigned char>(c)) - 'A' + 10
                      : base;
    if (d >= base) break;
    value = value * base + d;
  }
  return value;
}

// A number of at most 15 digits without an exponent, the way nearly every
// setting and argument is written ("0", ".2", "13"): its digits as a whole
// number and the power of ten it is divided by are exact doubles, so their
// quotient is the nearest double to the number, the value from_chars gives.
std::optional<double> read_short_decimal(std::string_view number) {
  constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr int kMaxDigits = 15;
  // number is never empty here: read_number has already returned 0 when there are no mantissa
  // digits.
  const bool negative = number.front() == '-';
  if (negative || number.front() == '+') number.remove_prefix(1);
  uint64_t digits = 0;
  int count = 0;
  int after_point = 0;
  bool point = false;
  for (const char c : number) {
    if (c == '.') {
      point = true;
      continue;
    }
    // An exponent letter, or more than 15 digits, gives nullopt and sends the text on to
    // from_chars.
    if (c < '0' || c > '9' || ++count > kMaxDigits) return std::nullopt;
    digits = digits * 10 + static_cast<uint64_t>(c - '0');
    if (point) ++after_point;
  }
  // after_point never exceeds count, which is at most 15, so the index stays inside the table. For
  // ".2": digits 2, after_point 1, 2 / 1e1 = 0.2.
  const double value = static_cast<double>(digits) / kPowersOfTen[after_point];
  return negative ? -value : value;
}

}  // namespace

double read_number(std::string_view text) {
  const std::string s = without_blanks(text);
  // toupper lets "&h" and "&o" count too. Any other character after "&" falls through to the
  // decimal reader, which finds no digit and gives 0.
  if (s.size() >= 2 && s[0] == '&') {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
    if (kind == 'H') return read_radix_prefixed(std::string_view(s).substr(2), 16);
    if (kind == 'O') return read_radix_prefixed(std::string_view(s).substr(2), 8);
  }
  // Keep the longest prefix of the form [sign] digits [. digits] [E|D [sign] digits].
  std::string number;
  size_t i = 0;
  auto digits = [&] {
    size_t n = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) number += s[i++], ++n;
    return n;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  size_t mantissa_digits = digits();
  if (i < s.size() && s[i] == '.') {
    number += s[i++];
    mantissa_digits += digits();
  }
  // Texts such as "abc", "-" or "." have no mantissa digit and read 0.
  if (mantissa_digits == 0) return 0;
  // A D exponent is written as E for from_chars: "1.5D3" becomes "1.5E3" and reads 1500. An
  // exponent letter with no digits after it is dropped again, so "12E" reads 12.
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    const std::string mantissa = number;
    const size_t mark = i++;
    number += 'E';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    if (digits() == 0) {
      number = mantissa;
      i = mark;
    }
  }
  if (const std::optional<double> value = read_short_decimal(number)) return *value;
  // from_chars reads "." whatever the process's locale says.
  double value = 0;
  // from_chars does not accept a leading "+", so it is skipped; a leading "-" is passed through.
  const char* first = number.data() + (number[0] == '+' ? 1 : 0);
  const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) return 0;
  return std::isfinite(value) ? value : 0;
}

// Under the default rounding mode nearbyint sends ties to even: 2.5 gives 2 and 3.5 gives 4.
double round_half_even(double value) { return std::nearbyint(value); }

long long whole_number(double value) {
  // 9e18 lies inside the long long range (about 9.22e18), so the clamped value always converts;
  // NaN gives 0.
  constexpr double kLimit = 9.0e18;
  if (std::isnan(value)) return 0;
  return static_cast<long long>(std::clamp(round_half_even(value), -kLimit, kLimit));
}

int whole_int(double value) {
  if (std::isnan(value)) return 0;
  // Both int limits are exact doubles, so the clamped value always fits the cast.
  return static_cast<int>(std::clamp(round_half_even(value),
                                     static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

long long read_whole_number(std::string_view text) { return whole_number(read_number(text)); }

std::string& replace_ascii_escapes(std::string& text) {
  // Without "{ASCII:" there is nothing to expand. Otherwise the text is treated as operator text,
  // so every escape in it counts as syntax.
  if (text.find("{ASCII:") == std::string::npos) return text;
  LineText expanded = LineText::operator_text(text);
  expand_ascii_escapes(expanded);
  text = expanded.chars();
  return text;
}

std::string escape_control_codes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // Only codes 1 to 31 are escaped: a tab becomes "{ASCII:9}", while code 0 and code 127 pass
    // unchanged.
    if (code >= 1 && code <= 31) {
      out += "{ASCII:" + std::to_string(code) + "}";
    } else {
      out += c;
    }
  }
  return out;
}

void replace_all(std::string& text, const std::string& needle, const std::string& with,
                 size_t from) {
  // Matches do not overlap, and the search resumes after each one, so inserted text is never
  // searched again: "aaa" with needle "aa" and with "b" gives "ba".
  if (needle.empty()) return;
  size_t at = text.find(needle, from);
  if (at == std::string::npos) return;
  std::string result = text.substr(0, at);
  size_t copied = at;
  for (; at != std::string::npos; at = text.find(needle, copied)) {
    result.append(text, copied, at - copied);
    result += with;
    copied = at + needle.size();
  }
  result.append(text, copied);
  text = std::move(result);
}

std::string replace_all(const std::string& text, const std::string& search,
                        const std::string& replacement) {
  std::string needle = search;
  // Escapes are expanded in the search text only; the replacement is inserted as written.
  replace_ascii_escapes(needle);
  std::string result = text;
  replace_all(result, needle, replacement);
  return result;
}

std::string field_of(const std::string& text, std::string_view separator, double field_number,
                     std::string_view new_value) {
  // Fields far beyond the end all read empty; the bound keeps the conversion defined.
  const long long n =
      field_number >= 2 ? whole_number(std::min(std::floor(field_number), 9.0e18)) : 1;
  size_t start = 0;
  std::string filler;
  // Each missing separator moves start past the end and adds one separator to filler, so that
  // writing a field beyond the end pads the text. For "a,b" with separator ",", writing "x" to
  // field 4 gives a filler of ",," and a result of "a,b,,x".
  for (long long field = 2; field <= n; ++field) {
    const size_t sep =
        start > text.size() || separator.empty() ? std::string::npos : text.find(separator, start);
    if (sep != std::string::npos) {
      start = sep + separator.size();
    } else {
      start = text.size() + 1;
      filler += separator;
      // Once past the end every further field is missing as well.
      if (new_value == kEmptyValueMarker) break;
    }
  }
  const size_t field_start = std::min(start, text.size());
  const size_t sep = separator.empty() ? std::string::npos : text.find(separator, field_start);
  const size_t field_end = start > text.size()        ? text.size()
                           : sep == std::string::npos ? text.size()
                                                      : sep;
  // kEmptyValueMarker as new_value selects reading: the field's text is returned, or an empty text
  // when the field lies beyond the end.
  if (new_value == kEmptyValueMarker) {
    return start > text.size() ? std::string() : text.substr(field_start, field_end - field_start);
  }
  // The field is replaced in place; the separators that follow it are kept.
  return text.substr(0, field_start) + filler + std::string(new_value) + text.substr(field_end);
}

std::string number_to_base(double number, int base) {
  // The base is clamped to 2 to 36, and the magnitude is rounded to a whole number before
  // conversion.
  if (base < 2) base = 2;
  if (base > 36) base = 36;
  double n = round_half_even(std::fabs(number));
  if (!std::isfinite(n)) n = 0;
  std::string digits;
  do {
    const double quotient = std::floor(n / base);
    const int d = static_cast<int>(std::fmod(n, base));  // exact, 0 to base - 1
    // Digits above 9 become capital letters (d + 55 gives "A" for 10): 255 in base 16 gives 15 and
    // 15, which is "FF".
    digits.insert(digits.begin(), static_cast<char>(d <= 9 ? d + 48 : d + 55));
    n = quotient;
  } while (n > 0);
  // A negative number that rounds to zero gives "0", not "-0".
  return number < 0 && digits != "0" ? "-" + digits : digits;
}

double number_from_base(const std::string& digits, int base) {
  double result = 0;
  double weight = 1;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    // Only digits and capital letters are read, with "A" worth 10. A lowercase letter comes out at
    // or above 36, so any base rejects it, and one rejected digit makes the whole result 0. "FF"
    // in base 16 gives 15 + 15 × 16 = 255, and an empty text gives 0.
    int value = static_cast<unsigned char>(*it) - 48;
    if (value > 9) value -= 7;
    if (value < 0 || value >= base) return 0;
    result += value * weight;
    weight *= base;
  }
  return result;
}

}  // namespace tavrin
