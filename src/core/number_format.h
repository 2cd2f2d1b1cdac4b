#pragma once

#include <string>

namespace tavrin {

// A number in the general form: up to 15 significant digits, a decimal point
// only when needed, exponent form (1E+15) from 10 to the 15th on.
std::string format_general(double value);

// A number written with a pattern of the numeric format notation: "0" a digit
// written as 0 when absent, "#" a digit left out when absent, "." the decimal
// point, "," between digit characters groups thousands, other characters are
// copied. An empty pattern gives the general form.
std::string format_number(double value, const std::string& pattern);

}  // namespace tavrin
