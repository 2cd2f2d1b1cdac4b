#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/event_loop.h"
#include "platform/hid.h"

namespace tavrin {

// A HID device whose blocking reads run on a worker thread of their own, so the event loop never
// waits for a slow or silent device: each outcome is posted to the loop. The blocking read is
// asked for short slices, so destroying the device waits for one slice at most.
class ThreadedHidDevice : public HidDevice {
 public:
  // Reads one report, blocking at most the given milliseconds; called on the worker thread only.
  using BlockingRead = std::function<HidReport(int timeout_ms)>;
  static constexpr int kSliceMs = 20;

  ThreadedHidDevice(EventLoop& loop, BlockingRead read);
  ~ThreadedHidDevice() override;
  ThreadedHidDevice(const ThreadedHidDevice&) = delete;
  ThreadedHidDevice& operator=(const ThreadedHidDevice&) = delete;

  void read_report(int timeout_ms, std::function<void(HidReport)> done) override;

 private:
  struct Request {
    int timeout_ms;
    std::function<void(HidReport)> done;
  };
  void work();
  std::optional<HidReport> read_within(int timeout_ms);

  EventLoop& loop_;
  BlockingRead read_;
  // Outcomes posted after the device is gone find this expired and are dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Request> request_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace tavrin
