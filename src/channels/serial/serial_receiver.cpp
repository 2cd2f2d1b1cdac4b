#include "channels/serial/serial_receiver.h"

#include <utility>

namespace tavrin {

namespace {

constexpr int kPollMs = 1;

}  // namespace

SerialReceiver::SerialReceiver(EventLoop& loop, TraceLog& trace, SerialPort& port, Deliver deliver)
    : loop_(loop),
      trace_(trace),
      port_(port),
      deliver_(std::move(deliver)),
      timer_(loop.create_timer([this] { tick(); })),
      reference_(loop.monotonic_seconds()) {
  port_.set_arrival_handler([this] { arrived(); });
}

void SerialReceiver::start() {
  polling_ = true;
  timer_->start(kPollMs);
}

void SerialReceiver::stop() {
  polling_ = false;
  timer_->stop();
}

// A whole line framed by its end-of-text character leaves nothing to poll
// for: the poll is started after the framing, and only when needed.
void SerialReceiver::arrived() {
  if (!polling_) return;
  // The idle ticks that did not run would each have found nothing and moved
  // the reference time up to now. (A tick in progress means the poll runs.)
  if (!timer_->active() && !in_tick_ && !values_.repeat_mode()) {
    reference_ = loop_.monotonic_seconds();
  }
  if (values_.has_etx() && !in_tick_) {
    tick();
    return;
  }
  if (polling_ && !timer_->active() && poll_needed()) timer_->start(kPollMs);
}

void SerialReceiver::tick() {
  // A tick that runs inside the processing of a line it delivered (an input
  // box's dialog runs the event loop while it is open) would read the pending
  // text a second time; the bytes wait for the next tick instead.
  if (in_tick_) return;
  in_tick_ = true;
  read_and_frame();
  in_tick_ = false;
  if (!polling_) return;
  // One look at the port decides both ways: the poll runs exactly while it is needed.
  if (!poll_needed()) {
    timer_->stop();
  } else if (!timer_->active()) {
    timer_->start(kPollMs);
  }
}

bool SerialReceiver::poll_needed() const {
  return port_.receive_count() > 0 || (!pending_.empty() && time_can_flush());
}

// A pending text waits for its end of text; only a timeout flushes it.
bool SerialReceiver::time_can_flush() const {
  const double v = values_.timeout();
  return v > 0 && v != 999;
}

void SerialReceiver::read_and_frame() {
  const double now = loop_.monotonic_seconds();
  const double v = values_.timeout();
  const bool etx_framing = values_.has_etx();
  if (!etx_framing && values_.timeout_mode() && v > now - reference_ && port_.receive_count() > 0) {
    return;
  }

  std::string text = std::move(pending_);
  pending_.clear();
  text += port_.read_all();
  if (!text.empty()) {
    if (etx_framing) {
      const std::optional<char> etx = values_.etx();
      size_t end = etx ? text.find(*etx) : std::string::npos;
      if (end == std::string::npos && now - reference_ >= v && time_can_flush()) {
        deliver(std::exchange(text, std::string()));
      }
      while (end != std::string::npos) {
        std::string line = text.substr(0, end + 1);
        text.erase(0, end + 1);
        deliver(std::move(line));
        end = text.find(*etx);
      }
      if (text.size() > kPendingLimit) {
        trace_.write("pending text over " + std::to_string(kPendingLimit) +
                         " bytes without an end of text: delivered as it stands",
                     "COM:");
        deliver(std::exchange(text, std::string()));
      }
      pending_ = std::move(text);
      return;
    }
    deliver(std::move(text));
  }
  if (!values_.repeat_mode()) reference_ = now;
}

void SerialReceiver::deliver(std::string text) {
  if (!values_.repeat_mode()) {
    deliver_(std::move(text));
    return;
  }
  const double window = values_.repeat_window();
  const double now = loop_.monotonic_seconds();
  if (window > 0) {
    const bool hand_over = text != last_line_ || now - reference_ >= window;
    reference_ = now;
    if (!hand_over) return;
  } else if (text == last_line_) {
    return;
  }
  last_line_ = text;
  deliver_(std::move(text));
}

}  // namespace tavrin
