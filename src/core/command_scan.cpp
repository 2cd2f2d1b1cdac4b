#include "core/command_scan.h"

#include "core/command_table.h"

namespace tavrin {

namespace {

constexpr std::string_view kDateToken = "{CURDATE:";
const std::string kArgumentsEnd = "]}";

struct Token {
  std::string text;  // as it stands in the line
  std::string name;  // the command name it is looked up by
  size_t position;
  bool bracket_form;
};

// Only escapes the scan wrote are restored; the same bytes in outside data
// are that data and stay as they are.
void restore(LineText& text, const std::string& escape, char brace, size_t from) {
  text.rewrite_each(escape, from, [brace](const LineText& occurrence) {
    if (occurrence.any_from_outside(0, occurrence.size())) return occurrence;
    return LineText::operator_text(std::string(1, brace));
  });
}

// Rewrites every occurrence of the token with brace escapes so that later
// passes leave it alone; the bracket form has only its "{" escaped. Braces
// that came from outside are no syntax and stay as they are.
void pass_over(LineText& text, const Token& token) {
  const LineText open = LineText::operator_text(kOpenBraceEscape);
  const LineText close = LineText::operator_text(kCloseBraceEscape);
  text.rewrite_each(token.text, 0, [&](const LineText& occurrence) {
    const size_t last = occurrence.size() - 1;
    LineText escaped = occurrence.from_outside(0) ? occurrence.substr(0, 1) : open;
    escaped.append_range(occurrence, 1, last - 1);
    if (token.bracket_form) {
      escaped.append_range(occurrence, last, 1);
    } else {
      escaped.append(occurrence.from_outside(last) ? occurrence.substr(last) : close);
    }
    return escaped;
  });
}

CommandCall call_of(LineRun& run, const Token& token, TraceLog& trace,
                    const std::string& separator) {
  const size_t arguments_begin = token.position + token.name.size();
  if (token.bracket_form) {
    const size_t close = run.text.find_syntax(kArgumentsEnd, token.position);
    return CommandCall(run, trace, separator, token.name, token.position, arguments_begin, close,
                       close + kArgumentsEnd.size());
  }
  const size_t end = token.position + token.text.size();
  return CommandCall(run, trace, separator, token.name, token.position, arguments_begin, end - 1,
                     end);
}

}  // namespace

void restore_brace_escapes(LineText& text, size_t from) {
  // Both escapes begin with code 253: one search rules both out.
  if (text.chars().find(kOpenBraceEscape.front(), from) == std::string::npos) return;
  restore(text, kOpenBraceEscape, '{', from);
  restore(text, kCloseBraceEscape, '}', from);
}

Task scan_commands(LineRun& run, const CommandTable& commands, TraceLog& trace,
                   const std::string& separator) {
  LineText& text = run.text;
  size_t start = 0;
  bool second_pass = false;
  for (int passes = 0; passes < kMaxScanPasses && text.find_syntax('{', 0) != std::string::npos;
       ++passes) {
    const size_t open = text.find_syntax('{', start);
    if (open == std::string::npos) {
      if (second_pass) co_return;
      second_pass = true;
      start = 0;
      continue;
    }
    const size_t close = text.find_syntax('}', open + 1);
    const size_t next_open = std::min(text.find_syntax('{', open + 1), text.size());
    const size_t bracket = std::min(text.find_syntax('[', open), text.size());
    if (close == std::string::npos || next_open < close) {
      start = next_open;  // another "{" before this one's "}": look further on
      continue;
    }
    Token token;
    token.position = open;
    token.bracket_form = bracket < close;
    if (token.bracket_form) {
      token.text = text.chars().substr(open, bracket - open + 1);
      token.name = token.text;
      restore_brace_escapes(text, bracket + 1);
    } else {
      token.text = text.chars().substr(open, close - open + 1);
      token.name = token.text.starts_with(kDateToken) ? std::string(kDateToken) : token.text;
    }
    start = 0;
    // Held while its handler waits, in case the command's registration ends meanwhile.
    const std::shared_ptr<const Command> handler = commands.find(token.name);
    const bool closed =
        !token.bracket_form || text.find_syntax(kArgumentsEnd, open) != std::string::npos;
    // A name spelt by received data is data, even between the operator's braces.
    const bool named_by_data = text.any_from_outside(open, token.text.size());
    if (handler && closed && !named_by_data) {
      CommandCall call = call_of(run, token, trace, separator);
      if (handler->run) {
        handler->run(call);
      } else {
        co_await handler->run_waiting(call);
      }
    } else {
      pass_over(text, token);
    }
  }
}

}  // namespace tavrin
