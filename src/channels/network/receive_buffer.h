#pragma once

#include <string>
#include <vector>

#include "channels/network/framing_mode.h"

namespace tavrin {

// Received bytes waiting to be cut into texts. A buffer is framed only after
// one tick without arrivals, and it never holds more than kLimit bytes: what
// exceeds the limit is handed out as a text of its own.
class ReceiveBuffer {
 public:
  static constexpr size_t kLimit = size_t{1} << 20;

  void append(const std::string& bytes);
  bool empty() const { return text_.empty(); }
  bool over_limit() const { return text_.size() > kLimit; }

  // The framing tick: the texts that are complete after one quiet tick.
  std::vector<std::string> frame_on_tick(const FramingMode& mode);
  // After an arrival past the limit: the complete texts, then the rest as one text.
  std::vector<std::string> frame_overflow(const FramingMode& mode);
  // Everything, whatever the mode (a connection that is being replaced).
  std::string take_all();

 private:
  std::vector<std::string> take_terminated(int end_of_text);

  std::string text_;
  bool arrived_since_tick_ = false;  // the buffer differs from its copy of the previous tick
};

}  // namespace tavrin
