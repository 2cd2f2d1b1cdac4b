#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "channels/usb/scale_log.h"
#include "channels/usb/usb_scale.h"
#include "config_files/setting_catalogue.h"
#include "fake_file_system.h"
#include "platform/hidapi/threaded_hid_device.h"
#include "platform/qt/qt_event_loop.h"

namespace tavrin::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A scale that takes its time: each report comes a fixed time after the read asked for it,
// the blocking way a real device read does, on the worker thread of ThreadedHidDevice.
class SlowScaleBus : public HidBus {
 public:
  SlowScaleBus(EventLoop& loop, std::chrono::milliseconds answer_after)
      : loop_(loop), answer_after_(answer_after) {}

  std::vector<HidDeviceInfo> devices() override {
    return {{0x0922, 0x8003, "DYMO", "M10", "slow"}};
  }

  HidOpening open(const std::string&) override {
    auto asked = std::make_shared<std::optional<Clock::time_point>>();
    auto weight = std::make_shared<uint8_t>(0);
    return {std::make_unique<ThreadedHidDevice>(
                loop_,
                [this, asked, weight](int timeout_ms) {
                  if (!*asked) *asked = Clock::now();
                  const Clock::time_point due = **asked + answer_after_;
                  const Clock::time_point slice_end =
                      Clock::now() + std::chrono::milliseconds(timeout_ms);
                  std::this_thread::sleep_until(std::min(due, slice_end));
                  if (Clock::now() < due)
                    return HidReport{HidReport::Outcome::TimedOut, {}, std::nullopt, {}};
                  asked->reset();
                  return HidReport{
                      HidReport::Outcome::Received, {3, 4, 0x0B, 0, ++*weight, 0}, true, {}};
                }),
            false};
  }

 private:
  EventLoop& loop_;
  std::chrono::milliseconds answer_after_;
};

class ResponsivenessTest : public ::testing::Test {
 protected:
  ResponsivenessTest() { define_settings(settings); }

  // Runs the Qt loop for the time given and returns the longest gap between two ticks of a
  // 5 ms timer: how long the loop was kept from its events.
  std::chrono::milliseconds longest_block(std::chrono::milliseconds run_for) {
    QEventLoop events;
    QTimer probe;
    Clock::time_point last = Clock::now();
    Clock::duration longest{};
    QObject::connect(&probe, &QTimer::timeout, [&] {
      const Clock::time_point now = Clock::now();
      longest = std::max(longest, now - last);
      last = now;
    });
    probe.setTimerType(Qt::PreciseTimer);
    probe.start(5);
    QTimer::singleShot(static_cast<int>(run_for.count()), &events, &QEventLoop::quit);
    events.exec();
    return std::chrono::duration_cast<std::chrono::milliseconds>(longest);
  }

  int argc = 0;
  QCoreApplication application{argc, nullptr};
  QtEventLoop loop;
  SettingsModel settings;
  FakeFileSystem files;
  ScaleLog log{loop, files, "/log", [] { return false; }};
  TraceLog trace;
  UsbScaleReading reading;
  std::vector<std::string> delivered;
};

// The figure docs/design/usb-scales.md quotes: scale mode on a scale that answers each read after
// 900 ms.
TEST_F(ResponsivenessTest, SlowScaleNeverBlocksTheEventLoop) {
  SlowScaleBus bus(loop, std::chrono::milliseconds(900));
  UsbScale scale(loop, settings, bus, log, trace, reading,
                 [this](std::string line) { delivered.push_back(line); });
  settings.set(&SerialSection::port, "USBSCALE");
  const std::chrono::milliseconds longest = longest_block(std::chrono::milliseconds(4500));
  RecordProperty("longest_block_ms", static_cast<int>(longest.count()));
  std::printf("longest event-loop block with a 900 ms scale: %lld ms\n",
              static_cast<long long>(longest.count()));
  // A read on the loop's thread would hold it for the whole 900 ms; the bound leaves room for a
  // loaded machine's scheduling, while the figure printed above is the one the design notes quote.
  EXPECT_LT(longest.count(), 200);
  EXPECT_GE(delivered.size(), 3u);
  scale.leave();
}

TEST_F(ResponsivenessTest, ClosingDuringAReadReturnsWithinASliceAndDropsTheAnswer) {
  std::atomic<bool> answered = false;
  auto device = std::make_unique<ThreadedHidDevice>(loop, [](int timeout_ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    return HidReport{HidReport::Outcome::TimedOut, {}, std::nullopt, {}};
  });
  device->read_report(1000, [&](HidReport) { answered = true; });
  longest_block(std::chrono::milliseconds(50));
  const Clock::time_point before = Clock::now();
  device.reset();
  EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(100));
  longest_block(std::chrono::milliseconds(1200));
  EXPECT_FALSE(answered);
}

TEST_F(ResponsivenessTest, SilentDeviceTimesOutOnTime) {
  ThreadedHidDevice device(loop, [](int timeout_ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    return HidReport{HidReport::Outcome::TimedOut, {}, std::nullopt, {}};
  });
  std::optional<HidReport::Outcome> outcome;
  const Clock::time_point asked = Clock::now();
  Clock::time_point answered;
  QEventLoop events;
  device.read_report(300, [&](HidReport report) {
    outcome = report.outcome;
    answered = Clock::now();
    events.quit();
  });
  QTimer::singleShot(3000, &events, &QEventLoop::quit);
  events.exec();
  ASSERT_EQ(outcome, HidReport::Outcome::TimedOut);
  EXPECT_GE(answered - asked, std::chrono::milliseconds(300));
  EXPECT_LT(answered - asked, std::chrono::milliseconds(1000));
}

}  // namespace
}  // namespace tavrin::testing
