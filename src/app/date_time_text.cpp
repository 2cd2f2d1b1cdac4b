/*
 * Builds the PASSWORD.TAG time stamp from the event loop's date and time of day.
 */
#include "app/date_time_text.h"

#include <cstdio>

#include "core/date_format.h"

namespace tavrin {

std::string date_and_time_text(const EventLoop& loop) {
  // For example, 3725 seconds gives 01:02:05.
  const int seconds = static_cast<int>(loop.time_of_day());
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return format_date(loop.today(), "dd/mm/yyyy") + " " + time;
}

}  // namespace tavrin
