#pragma once

#include <string>

#include "platform/event_loop.h"

namespace tavrin {

inline constexpr const char* kDateTimeSeq = "DATETIMESEQ";

// The word that replaces "DATETIMESEQ": YYYYMMDD, the seconds since midnight
// as eight digits with the milliseconds last, then the prefix characters
// whose codes lie between 48 and 122.
std::string datetimeseq_name(const CalendarDate& date, double time_of_day,
                             const std::string& prefix);

}  // namespace tavrin
