#pragma once

#include <string>
#include <string_view>

#include "core/trace_log.h"

namespace tavrin {

// Standard input, output and error speak the locale's character set (UTF-8 on current
// systems); inside, lines are code-page text, as the configuration files are. Where the locale
// is not UTF-8, bytes pass unchanged.
class StreamEncoding {
 public:
  explicit StreamEncoding(bool locale_is_utf8) : utf8_(locale_is_utf8) {}

  // Turns a line read from standard input into code-page text; characters the code page lacks
  // become "?", and a trace line says how many.
  void decode(std::string& line, TraceLog& trace) const;
  // Turns code-page text into text for standard output or error.
  void encode(std::string& text) const;
  // Appends `text`, encoded, to `out`.
  void append_encoded(std::string_view text, std::string& out) const;

 private:
  bool utf8_;
};

}  // namespace tavrin
