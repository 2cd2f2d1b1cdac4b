#pragma once

#include <QMetaObject>
#include <QSocketNotifier>
#include <functional>

namespace tavrin {

// Runs `dispatch` when a connection's descriptor becomes readable, and before
// the event loop goes to sleep while `queued` says events were read from it
// already (a client library may read them during a reply); nothing is polled.
class QtConnectionWatch {
 public:
  QtConnectionWatch(int descriptor, std::function<void()> dispatch, std::function<bool()> queued);
  ~QtConnectionWatch();
  QtConnectionWatch(const QtConnectionWatch&) = delete;
  QtConnectionWatch& operator=(const QtConnectionWatch&) = delete;

  // No more dispatching: for a connection that has closed, whose descriptor stays readable.
  void stop();

 private:
  QSocketNotifier notifier_;
  QMetaObject::Connection before_sleep_;
};

}  // namespace tavrin
