#include "platform/hidapi/threaded_hid_device.h"

#include <algorithm>
#include <chrono>

namespace tavrin {

ThreadedHidDevice::ThreadedHidDevice(EventLoop& loop, BlockingRead read)
    : loop_(loop), read_(std::move(read)), worker_([this] { work(); }) {}

ThreadedHidDevice::~ThreadedHidDevice() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void ThreadedHidDevice::read_report(int timeout_ms, std::function<void(HidReport)> done) {
  {
    std::lock_guard lock(mutex_);
    request_ = Request{timeout_ms, std::move(done)};
  }
  wake_.notify_one();
}

void ThreadedHidDevice::work() {
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || request_; });
      if (stopping_) return;
      request = std::move(*request_);
      request_.reset();
    }
    const std::optional<HidReport> report = read_within(request.timeout_ms);
    if (!report) return;  // stopping
    std::weak_ptr<int> alive = alive_;
    loop_.post([alive, done = std::move(request.done), report = *report] {
      if (alive.lock()) done(report);
    });
  }
}

std::optional<HidReport> ThreadedHidDevice::read_within(int timeout_ms) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return std::nullopt;
    }
    // Rounded up, so the read never gives up before its time.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return HidReport{HidReport::Outcome::TimedOut, {}, std::nullopt, {}};
    HidReport report = read_(static_cast<int>(std::min<long long>(left, kSliceMs)));
    if (report.outcome != HidReport::Outcome::TimedOut) return report;
  }
}

}  // namespace tavrin
