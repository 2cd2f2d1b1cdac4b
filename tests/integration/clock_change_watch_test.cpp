#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>

#include "platform/qt/qt_event_loop.h"

namespace tavrin {
namespace {

// Runs the Qt loop until `done` or the time is up; whether `done` came.
bool run_until(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (!done() && elapsed.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  return done();
}

// Sets the time of day to what it is: a jump of no size, which the kernel still reports.
int set_clock_to_now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return ::clock_settime(CLOCK_REALTIME, &now);
}

TEST(QtClockChangeWatch, ASetOfTheClockIsToldOnceAndNothingElseIs) {
  int argc = 1;
  char name[] = "clock_change_watch_test";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  QtEventLoop loop;
  int told = 0;
  auto watch = loop.watch_clock_changes([&told] { ++told; });

  EXPECT_FALSE(run_until([&told] { return told > 0; }, 300)) << "told while the clocks ran on";
  if (set_clock_to_now() != 0) {
    GTEST_SKIP() << "this machine does not let the test set the clock: " << std::strerror(errno);
  }
  EXPECT_TRUE(run_until([&told] { return told > 0; }, 2000)) << "a set of the clock went unseen";
  EXPECT_FALSE(run_until([&told] { return told > 1; }, 300)) << "told more than once";

  watch.reset();
  ASSERT_EQ(set_clock_to_now(), 0);
  EXPECT_FALSE(run_until([&told] { return told > 1; }, 300)) << "told after the watch was gone";
}

}  // namespace
}  // namespace tavrin
