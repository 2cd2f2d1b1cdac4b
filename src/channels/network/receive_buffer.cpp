#include "channels/network/receive_buffer.h"

#include <utility>

namespace tavrin {

void ReceiveBuffer::append(const std::string& bytes) {
  if (bytes.empty()) return;
  text_ += bytes;
  arrived_since_tick_ = true;
}

std::vector<std::string> ReceiveBuffer::frame_on_tick(const FramingMode& mode) {
  if (text_.empty()) return {};
  if (arrived_since_tick_) {
    arrived_since_tick_ = false;
    return {};
  }
  if (mode.end_of_text) return take_terminated(*mode.end_of_text);
  return {take_all()};
}

std::vector<std::string> ReceiveBuffer::frame_overflow(const FramingMode& mode) {
  std::vector<std::string> texts;
  if (mode.end_of_text) texts = take_terminated(*mode.end_of_text);
  if (over_limit() || !mode.end_of_text) texts.push_back(take_all());
  return texts;
}

std::string ReceiveBuffer::take_all() {
  arrived_since_tick_ = false;
  return std::exchange(text_, std::string());
}

std::vector<std::string> ReceiveBuffer::take_terminated(int end_of_text) {
  std::vector<std::string> texts;
  if (end_of_text < 0 || end_of_text > 255) return texts;
  const char terminator = static_cast<char>(end_of_text);
  size_t start = 0;
  for (size_t at = text_.find(terminator); at != std::string::npos;
       at = text_.find(terminator, start)) {
    texts.push_back(text_.substr(start, at + 1 - start));
    start = at + 1;
  }
  text_.erase(0, start);
  return texts;
}

}  // namespace tavrin
