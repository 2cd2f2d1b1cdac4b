#pragma once

#include <ctime>

namespace tavrin {

// The local date and time of the system clock. The time zone is looked up
// again (TZ, else /etc/localtime) when the minute has changed since the last
// look, not at every reading: a new zone shows within a minute, a change
// between summer and winter time at once, as the zone's rules hold it.
class LocalClock {
 public:
  struct Reading {
    std::tm calendar{};
    int milliseconds = 0;
  };
  Reading now();

 private:
  std::time_t zone_minute_ = -1;  // the minute of the last look at the zone
};

}  // namespace tavrin
