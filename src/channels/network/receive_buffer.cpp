#include "channels/network/receive_buffer.h"

#include <utility>

#include "channels/network/ipod_rewrite.h"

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
  rewrite_new_bytes(mode);
  if (mode.end_of_text) return take_terminated(*mode.end_of_text);
  return {take_all()};
}

std::vector<std::string> ReceiveBuffer::frame_overflow(const FramingMode& mode) {
  rewrite_new_bytes(mode);
  std::vector<std::string> texts;
  if (mode.end_of_text) texts = take_terminated(*mode.end_of_text);
  if (over_limit() || !mode.end_of_text) texts.push_back(take_all());
  return texts;
}

std::vector<std::string> ReceiveBuffer::frame_departure(const FramingMode& mode) {
  rewrite_new_bytes(mode);
  std::vector<std::string> texts;
  if (mode.end_of_text) texts = take_terminated(*mode.end_of_text);
  if (!text_.empty()) texts.push_back(take_all());
  return texts;
}

void ReceiveBuffer::rewrite_new_bytes(const FramingMode& mode) {
  if (mode.phone_rewrite && rewritten_ < text_.size()) {
    text_ = text_.substr(0, rewritten_) + ipod_rewrite(text_.substr(rewritten_));
  }
  rewritten_ = text_.size();
}

std::string ReceiveBuffer::take_all() {
  arrived_since_tick_ = false;
  rewritten_ = 0;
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
  rewritten_ -= start;
  return texts;
}

}  // namespace tavrin
