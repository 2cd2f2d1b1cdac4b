#pragma once

#include <string>
#include <string_view>

#include "core/text_util.h"

namespace tavrin {

// A line being processed, where each character remembers whether it came from
// outside (a received line from a device or a peer) or from the operator
// (replacement texts, prefix, suffix, button texts). Braces that came from
// outside are data: the command scan never treats them as command syntax.
class LineText {
 public:
  // No line grows beyond this many characters: a substitution that would make
  // it longer is refused and leaves the text as it was.
  static constexpr size_t kMaxLength = 1 << 20;

  LineText() = default;
  static LineText operator_text(std::string chars);
  static LineText outside_data(std::string chars);
  // Makes this text `chars`, all of one origin, reusing its buffers; `chars`
  // is never a view of this text itself.
  void assign(std::string_view chars, bool outside);

  const std::string& chars() const { return chars_; }
  size_t size() const { return chars_.size(); }
  bool empty() const { return chars_.empty(); }
  bool from_outside(size_t pos) const { return from_outside_[pos] != 0; }
  bool any_from_outside(size_t pos, size_t length) const;

  // The first "c" at or after `from` that is command syntax (came from the operator).
  size_t find_syntax(char c, size_t from) const;
  size_t find_syntax(const std::string& s, size_t from) const;

  LineText substr(size_t pos, size_t length = std::string::npos) const;
  // False (and nothing changed) when the result would exceed kMaxLength.
  bool replace(size_t pos, size_t length, const LineText& with);
  bool append(const LineText& tail);
  bool prepend(const LineText& head);
  // Replaces a range by one character that is outside data when any replaced one was.
  void replace_with_char(size_t pos, size_t length, char c);
  void push_back(char c, bool outside);
  void append_range(const LineText& source, size_t pos, size_t length);
  void erase(size_t pos, size_t length);
  void truncate(size_t length);

  void swap(LineText& other) noexcept {
    chars_.swap(other.chars_);
    from_outside_.swap(other.from_outside_);
  }
  // Hands the characters to `out` and leaves this text empty, with the
  // buffer `out` had, so that neither buffer is copied.
  void move_chars_to(std::string& out);

  // Marks every character as outside data.
  void mark_all_from_outside();

  // Rewrites every occurrence of `needle` at or after `from`, left to right,
  // with what `rewrite(occurrence)` gives, in one pass over the text. All or
  // nothing: when the result would exceed kMaxLength the text stays as it was
  // and the answer is false.
  template <class Rewrite>
  bool rewrite_each(const std::string& needle, size_t from, Rewrite rewrite) {
    if (needle.empty()) return true;
    size_t at = find_text(chars_, needle, from);
    if (at == std::string::npos) return true;
    LineText result = substr(0, at);
    size_t copied = at;
    for (; at != std::string::npos; at = find_text(chars_, needle, copied)) {
      const LineText with = rewrite(substr(at, needle.size()));
      if (result.size() + (chars_.size() - copied) - needle.size() + with.size() > kMaxLength) {
        return false;
      }
      result.append_range(*this, copied, at - copied);
      result.append_range(with, 0, with.size());
      copied = at + needle.size();
    }
    result.append_range(*this, copied, std::string::npos);
    *this = std::move(result);
    return true;
  }

  // Drops, in place, every character for which `keep` says no.
  template <class Keep>
  void keep_only(Keep keep) {
    size_t kept = 0;
    for (size_t i = 0; i < chars_.size(); ++i) {
      if (!keep(chars_[i])) continue;
      chars_[kept] = chars_[i];
      from_outside_[kept] = from_outside_[i];
      ++kept;
    }
    truncate(kept);
  }

 private:
  LineText(std::string chars, char origin);
  bool fits(size_t removed, size_t added) const;

  std::string chars_;
  std::string from_outside_;  // one byte per character: 1 = came from outside
};

inline const std::string& plain(const LineText& text) { return text.chars(); }
// Every occurrence of `needle` at or after `from` replaced by `with`; false
// (and nothing replaced) when the text would grow beyond LineText::kMaxLength.
inline bool replace_all(LineText& text, const std::string& needle, const LineText& with,
                        size_t from = 0) {
  return text.rewrite_each(needle, from, [&with](const LineText&) { return with; });
}

}  // namespace tavrin
