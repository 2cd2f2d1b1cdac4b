#pragma once

#include <cstdio>
#include <string>

#include "app/stream_encoding.h"
#include "core/trace_log.h"
#include "platform/message_box.h"

namespace tavrin {

// A line of text on a standard stream, in the stream's encoding.
inline void write_stream_line(std::FILE* stream, const StreamEncoding& encoding, std::string text) {
  encoding.encode(text);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

// Trace lines, one per line, on a standard stream.
class StreamTrace : public TraceListener {
 public:
  StreamTrace(std::FILE* stream, const StreamEncoding& encoding)
      : stream_(stream), encoding_(encoding) {}
  void trace_line_added(const std::string& line) override {
    write_stream_line(stream_, encoding_, line);
  }

 private:
  std::FILE* stream_;
  const StreamEncoding& encoding_;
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
