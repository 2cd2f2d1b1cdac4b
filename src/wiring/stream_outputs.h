#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "app/stream_encoding.h"
#include "core/trace_log.h"
#include "platform/message_box.h"

namespace tavrin {

// A line of text on a standard stream, in the stream's encoding, made up in
// `buffer` so that it goes out in one write even on an unbuffered stream.
inline void write_stream_line(std::FILE* stream, const StreamEncoding& encoding,
                              std::string_view text, std::string& buffer) {
  buffer.clear();
  encoding.append_encoded(text, buffer);
  buffer += '\n';
  std::fwrite(buffer.data(), 1, buffer.size(), stream);
  std::fflush(stream);
}

inline void write_stream_line(std::FILE* stream, const StreamEncoding& encoding,
                              std::string_view text) {
  std::string buffer;
  write_stream_line(stream, encoding, text, buffer);
}

// Trace lines, one per line, on a standard stream. Every line that runs
// writes two or more of them: they are made up in a buffer kept from line to line.
class StreamTrace : public TraceListener {
 public:
  StreamTrace(std::FILE* stream, const StreamEncoding& encoding)
      : stream_(stream), encoding_(encoding) {}
  void trace_line_added(const std::string& line) override {
    write_stream_line(stream_, encoding_, line, buffer_);
  }

 private:
  std::FILE* stream_;
  const StreamEncoding& encoding_;
  std::string buffer_;
};

// Without windows a message becomes a line on standard error.
class StreamMessageBox : public MessageBox {
 public:
  explicit StreamMessageBox(const StreamEncoding& encoding) : encoding_(encoding) {}
  void show(const std::string& message, const std::string& title, MessageIcon) override {
    write_stream_line(stderr, encoding_, title + ": " + message);
  }

 private:
  const StreamEncoding& encoding_;
};

}  // namespace tavrin
