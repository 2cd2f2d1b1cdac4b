#pragma once

#include <string>
#include <vector>

#include "channels/network/framing_mode.h"

namespace tavrin {

// Received bytes waiting to be cut into texts. A buffer is framed only after
// one tick without arrivals, and it never holds more than kLimit bytes: what
// exceeds the limit is handed out as a text of its own. No text handed out is
// longer than kLimit, however much one arrival brought: a longer one goes out
// in pieces. Each byte goes through the phone rewrite once, before any
// framing looks at it.
class ReceiveBuffer {
 public:
  static constexpr size_t kLimit = size_t{1} << 20;

  void append(const std::string& bytes);
  // The arrival counts as seen by a tick: the first bytes on an idle link
  // start the framing timer, and waiting a second tick would hold them one
  // tick longer than the quiet period asks.
  void count_as_seen() { arrived_since_tick_ = false; }
  bool empty() const { return text_.empty(); }
  bool over_limit() const { return text_.size() > kLimit; }

  // The framing tick: the texts that are complete after one quiet tick.
  std::vector<std::string> frame_on_tick(const FramingMode& mode);
  // After an arrival past the limit: the complete texts, then the rest as one text.
  std::vector<std::string> frame_overflow(const FramingMode& mode);
  // The sender is gone: the complete texts, then whatever is left as one text.
  std::vector<std::string> frame_departure(const FramingMode& mode);

 private:
  void rewrite_new_bytes(const FramingMode& mode);
  std::vector<std::string> take_terminated(int end_of_text);
  void take_all(std::vector<std::string>& texts);

  std::string text_;
  size_t rewritten_ = 0;             // the leading bytes that went through the phone rewrite
  bool arrived_since_tick_ = false;  // the buffer differs from its copy of the previous tick
};

}  // namespace tavrin
