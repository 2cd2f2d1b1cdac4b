#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/qt/qt_event_loop.h"

namespace tavrin {
namespace {

// The process's TZ for one test, put back after it.
class ZoneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* zone = std::getenv("TZ")) saved_ = zone;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

struct Zone {
  const char* tz;
  int east_of_utc_seconds;
};

class LocalTimeOfTheLoop : public ZoneFixture, public ::testing::WithParamInterface<Zone> {};

// The whole seconds of the precise clock the loop reads; std::time() may read a
// coarser clock that turns a second over a few milliseconds later.
std::time_t seconds_now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec;
}

// The loop reads the clock in the zone of TZ at the time, in whole
// milliseconds, with the date of that zone; a zone set since the loop's last
// reading a minute or more ago shows (a new loop has read none).
TEST_P(LocalTimeOfTheLoop, ReadsTheClockInTheZoneOfTz) {
  setenv("TZ", GetParam().tz, 1);
  QtEventLoop loop;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::time_t before = seconds_now();
    const double time_of_day = loop.time_of_day();
    const CalendarDate today = loop.today();
    if (seconds_now() != before) continue;  // a second turned over: read again
    const std::time_t local = before + GetParam().east_of_utc_seconds;
    std::tm expected{};
    gmtime_r(&local, &expected);
    EXPECT_EQ(std::floor(time_of_day),
              expected.tm_hour * 3600 + expected.tm_min * 60 + expected.tm_sec);
    EXPECT_DOUBLE_EQ(std::round(time_of_day * 1000), time_of_day * 1000);
    EXPECT_EQ(today.year, expected.tm_year + 1900);
    EXPECT_EQ(today.month, expected.tm_mon + 1);
    EXPECT_EQ(today.day, expected.tm_mday);
    return;
  }
  FAIL() << "no reading within one second";
}

INSTANTIATE_TEST_SUITE_P(Zones, LocalTimeOfTheLoop,
                         ::testing::Values(Zone{"UTC0", 0}, Zone{"ABC-5:30", 5 * 3600 + 1800},
                                           Zone{"XYZ+11", -11 * 3600}, Zone{"DEF-14", 14 * 3600}));

}  // namespace
}  // namespace tavrin
