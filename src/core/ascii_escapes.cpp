#include "core/ascii_escapes.h"

#include <string_view>

#include "core/notation.h"

namespace tavrin {

namespace {

constexpr std::string_view kOpener = "{ASCII:";

// The code an escape's digits stand for, or -1 when it is out of range.
int escape_code(std::string_view digits) {
  const double code = round_half_even(read_number(digits));
  return code < 0 || code > 255 ? -1 : static_cast<int>(code);
}

// Where an opener begins that starts in the last characters of `done` and
// continues into `rest`; npos when there is none.
size_t opener_across(const std::string& done, std::string_view rest, size_t& taken_from_rest) {
  const size_t window = std::min(done.size(), kOpener.size());
  for (size_t start = done.size() - window; start < done.size(); ++start) {
    const std::string_view head = std::string_view(done).substr(start);
    const size_t needed = kOpener.size() - head.size();
    if (kOpener.starts_with(head) && rest.substr(0, needed) == kOpener.substr(head.size())) {
      taken_from_rest = needed;
      return start;
    }
  }
  return std::string::npos;
}

}  // namespace

void expand_ascii_escapes(LineText& text) {
  const std::string& source = text.chars();
  if (source.find(kOpener) == std::string::npos) return;
  LineText done;
  size_t next = 0;  // the first character of `source` not yet in `done`
  for (;;) {
    const std::string_view rest = std::string_view(source).substr(next);
    size_t taken = 0;
    const size_t across = opener_across(done.chars(), rest, taken);
    size_t open_in_rest;  // where the escape's opener ends in `rest` (its digits start)
    size_t open_in_done = std::string::npos;
    if (across != std::string::npos) {
      open_in_done = across;
      open_in_rest = taken;
    } else {
      const size_t open = rest.find(kOpener);
      if (open == std::string::npos) break;
      done.append(text.substr(next, open));
      next += open;
      open_in_rest = kOpener.size();
      open_in_done = done.size();
    }
    const std::string_view after_opener = std::string_view(source).substr(next + open_in_rest);
    const size_t close = after_opener.find('}');
    if (close == std::string::npos) break;
    const int code = escape_code(after_opener.substr(0, close));
    if (code < 0) break;
    const size_t consumed = open_in_rest + close + 1;
    const bool outside = done.any_from_outside(open_in_done, done.size() - open_in_done) ||
                         text.any_from_outside(next, consumed);
    done.truncate(open_in_done);
    done.push_back(static_cast<char>(code), outside);
    next += consumed;
  }
  done.append(text.substr(next));
  text = std::move(done);
}

}  // namespace tavrin
