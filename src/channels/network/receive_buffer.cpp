/*
 * Accumulates received bytes and cuts them into texts. append marks an arrival. frame_on_tick cuts
 * only after a tick with no arrival. frame_overflow and frame_departure cut at once. Before any
 * cut, rewrite_new_bytes applies the phone rewrite to the bytes not yet rewritten, and
 * take_terminated or take_all then remove what they hand out.
 */
#include "channels/network/receive_buffer.h"

#include <algorithm>
#include <utility>

#include "channels/network/ipod_rewrite.h"

namespace tavrin {

namespace {

void add_in_pieces(std::vector<std::string>& texts, const std::string& text, size_t from,
                   size_t length) {
  // Splits a long span into pieces of at most kLimit bytes: 2.5 MiB gives 1 MiB, 1 MiB and 0.5
  // MiB, and a length of 0 adds nothing.
  for (size_t done = 0; done < length; done += ReceiveBuffer::kLimit) {
    texts.push_back(text.substr(from + done, std::min(ReceiveBuffer::kLimit, length - done)));
  }
}

}  // namespace

void ReceiveBuffer::append(const std::string& bytes) {
  if (bytes.empty()) return;
  text_ += bytes;
  arrived_since_tick_ = true;
}

std::vector<std::string> ReceiveBuffer::frame_on_tick(const FramingMode& mode) {
  if (text_.empty()) return {};
  // Bytes came since the last tick: that tick is consumed and the texts wait for a quiet one.
  if (arrived_since_tick_) {
    arrived_since_tick_ = false;
    return {};
  }
  rewrite_new_bytes(mode);
  // In end-of-text mode only terminated texts leave; an unterminated tail stays for later
  // arrivals.
  if (mode.end_of_text) return take_terminated(*mode.end_of_text);
  std::vector<std::string> texts;
  take_all(texts);
  return texts;
}

std::vector<std::string> ReceiveBuffer::frame_overflow(const FramingMode& mode) {
  rewrite_new_bytes(mode);
  std::vector<std::string> texts;
  if (mode.end_of_text) texts = take_terminated(*mode.end_of_text);
  // The unterminated tail is handed out only while the buffer is still over the limit, or when
  // there is no terminator to wait for.
  if (over_limit() || !mode.end_of_text) take_all(texts);
  return texts;
}

std::vector<std::string> ReceiveBuffer::frame_departure(const FramingMode& mode) {
  rewrite_new_bytes(mode);
  std::vector<std::string> texts;
  if (mode.end_of_text) texts = take_terminated(*mode.end_of_text);
  // The sender is gone, so nothing is kept: the tail goes out even without its terminator.
  take_all(texts);
  return texts;
}

void ReceiveBuffer::rewrite_new_bytes(const FramingMode& mode) {
  // Only bytes past rewritten_ are rewritten, so each byte goes through the rewrite once even when
  // framing runs on every tick.
  if (mode.phone_rewrite && rewritten_ < text_.size()) {
    text_ = text_.substr(0, rewritten_) + ipod_rewrite(text_.substr(rewritten_));
  }
  // Advanced even without the phone rewrite, so rewritten_ never trails the buffer when the option
  // is switched on later.
  rewritten_ = text_.size();
}

void ReceiveBuffer::take_all(std::vector<std::string>& texts) {
  arrived_since_tick_ = false;
  // The buffer is emptied, so the rewritten count starts again from 0.
  rewritten_ = 0;
  add_in_pieces(texts, text_, 0, text_.size());
  text_.clear();
}

std::vector<std::string> ReceiveBuffer::take_terminated(int end_of_text) {
  std::vector<std::string> texts;
  // An out-of-range code cuts nothing; the bytes then wait until an overflow or a departure takes
  // them.
  if (end_of_text < 0 || end_of_text > 255) return texts;
  const char terminator = static_cast<char>(end_of_text);
  size_t start = 0;
  for (size_t at = text_.find(terminator); at != std::string::npos;
       at = text_.find(terminator, start)) {
    // Each text keeps its terminator at the end.
    add_in_pieces(texts, text_, start, at + 1 - start);
    start = at + 1;
  }
  text_.erase(0, start);
  // rewrite_new_bytes has just set rewritten_ to the full size, which is at least start, so the
  // count cannot go below zero.
  rewritten_ -= start;
  return texts;
}

}  // namespace tavrin
