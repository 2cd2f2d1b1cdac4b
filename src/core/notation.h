#pragma once

#include <string>
#include <string_view>

// The small text operations the whole system shares: the "{ASCII:" escape
// notation, search-and-replace with escapes, fields of a delimited text, and
// whole numbers in a base.
namespace tavrin {

// Passed as the new value to field_of, asks for reading instead of writing.
inline constexpr std::string_view kEmptyValueMarker = "---VIDE---**";

// Reads a number the way every command reads one: blanks, tabs and line feeds
// are skipped wherever they stand; sign, digits, one ".", exponent (E or D);
// &H and &O prefixes; nothing readable gives 0.
double read_number(std::string_view text);
// Nearest whole number, halves to even.
double round_half_even(double value);
// The nearest whole number (halves to even) held within plus or minus 9e18, so
// that any double, however large, converts to an integer; NaN gives 0. Far
// beyond any text length, so "beyond the end" stays beyond the end.
long long whole_number(double value);
// The same held within the range of an int.
int whole_int(double value);
long long read_whole_number(std::string_view text);

// Expands every "{ASCII:n}" escape in place and returns the result.
std::string& replace_ascii_escapes(std::string& text);
std::string escape_control_codes(const std::string& text);
std::string replace_all(const std::string& text, const std::string& search,
                        const std::string& replacement);
std::string field_of(const std::string& text, std::string_view separator, double field_number,
                     std::string_view new_value = kEmptyValueMarker);
std::string number_to_base(double number, int base);
double number_from_base(const std::string& digits, int base);

// Every occurrence of `needle` in `text` at or after `from` replaced by
// `with`, left to right, inserted text not rescanned.
void replace_all(std::string& text, const std::string& needle, const std::string& with,
                 size_t from = 0);

}  // namespace tavrin
