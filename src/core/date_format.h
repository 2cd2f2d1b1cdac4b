#pragma once

#include <string>

#include "platform/event_loop.h"

namespace tavrin {

// Today's date written with a date pattern (letters in any case): d dd ddd
// dddd, m mm mmm mmmm, yy yyyy, w ww q y, "/", and h n s (always zero, there is
// no time of day). Weeks start on Sunday; week 1 holds 1 January. Month and day
// names come from the process's locale (English in the C locale), converted to
// the code page; a name the code page cannot hold is written in English.
std::string format_date(const CalendarDate& date, const std::string& pattern);

}  // namespace tavrin
