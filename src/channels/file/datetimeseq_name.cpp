/*
 * Builds the name that replaces "DATETIMESEQ" from the date, the time of day and the filtered
 * prefix.
 */
#include "channels/file/datetimeseq_name.h"

#include <cmath>
#include <cstdio>

namespace tavrin {

std::string datetimeseq_name(const CalendarDate& date, double time_of_day,
                             const std::string& prefix) {
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%08lld", date.year, date.month, date.day,
                static_cast<long long>(std::llround(time_of_day * 1000)));
  std::string name = stamp;
  for (const char c : prefix) {
    const auto code = static_cast<unsigned char>(c);
    // Keeps only the characters "0" to "z".
    if (code >= 48 && code <= 122) name += c;
  }
  return name;
}

}  // namespace tavrin
