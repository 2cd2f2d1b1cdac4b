#pragma once

#include <cstdio>
#include <iostream>
#include <string>

#include "core/trace_log.h"
#include "platform/message_box.h"

namespace tavrin {

// Trace lines, one per line, on a standard stream.
class StreamTrace : public TraceListener {
 public:
  explicit StreamTrace(std::FILE* stream) : stream_(stream) {}
  void trace_line_added(const std::string& line) override {
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fputc('\n', stream_);
    std::fflush(stream_);
  }

 private:
  std::FILE* stream_;
};

// Without windows a message becomes a line on standard error.
class StreamMessageBox : public MessageBox {
 public:
  void show(const std::string& message, const std::string& title, MessageIcon) override {
    std::cerr << title << ": " << message << '\n';
  }
};

}  // namespace tavrin
