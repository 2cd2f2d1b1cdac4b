#include "platform/posix/local_clock.h"

#include <time.h>

namespace tavrin {

// localtime_r() keeps the zone it found first; tzset() looks again.
LocalClock::Reading LocalClock::now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::time_t minute = now.tv_sec / 60;
  if (minute != zone_minute_) {
    ::tzset();
    zone_minute_ = minute;
  }
  Reading reading;
  ::localtime_r(&now.tv_sec, &reading.calendar);
  reading.milliseconds = static_cast<int>(now.tv_nsec / 1000000);
  return reading;
}

}  // namespace tavrin
