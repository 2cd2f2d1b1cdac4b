#pragma once

#include <functional>
#include <memory>
#include <string>

#include "channels/serial/serial_working_values.h"
#include "core/trace_log.h"
#include "platform/event_loop.h"
#include "platform/serial_port.h"

namespace tavrin {

// Cuts the bytes of the main port into lines, by the working timeout or by
// the end-of-text character, suppresses repeats in the 999 modes, and hands
// each line on. The 1 ms poll (TIM_RX_COMM) runs only while the port has
// bytes waiting or a pending text that time can still flush; an idle port
// wakes it by its arrival handler, which stands for the idle ticks it
// skipped. With an end-of-text character the arrival is framed at once, so a
// line goes on as soon as its last byte is read, and the poll starts only for
// what that leaves.
class SerialReceiver {
 public:
  using Deliver = std::function<void(std::string)>;
  // A pending text never grows beyond this without an end of text.
  static constexpr size_t kPendingLimit = size_t{1} << 20;

  SerialReceiver(EventLoop& loop, TraceLog& trace, SerialPort& port, Deliver deliver);

  SerialWorkingValues& values() { return values_; }
  // The poll's state: started when the port opens, stopped on close or error.
  void start();
  void stop();
  // The serial reference time becomes now (start-up and every apply). It is
  // kept on the monotonic clock, so midnight and clock steps cut nothing.
  void reset_reference() { reference_ = loop_.monotonic_seconds(); }
  // The last line seen by the repeat suppression.
  void set_last_line(std::string line) { last_line_ = std::move(line); }
  const std::string& pending() const { return pending_; }

 private:
  void arrived();
  void tick();
  void read_and_frame();
  void deliver(std::string text);
  bool time_can_flush() const;
  // Bytes wait, or a pending text that time can still flush.
  bool poll_needed() const;

  EventLoop& loop_;
  TraceLog& trace_;
  SerialPort& port_;
  Deliver deliver_;
  SerialWorkingValues values_;
  std::unique_ptr<Timer> timer_;
  bool polling_ = false;
  bool in_tick_ = false;
  std::string pending_;
  std::string last_line_;
  double reference_ = 0;
};

}  // namespace tavrin
