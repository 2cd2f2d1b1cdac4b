#pragma once

#include <string>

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

  // Marks every character as outside data.
  void mark_all_from_outside();

  // Rewrites every occurrence of `needle` at or after `from`, left to right,
  // with what `rewrite(occurrence)` gives; occurrences whose rewrite would
  // make the text too long are left as they are. One pass over the text.
  template <class Rewrite>
  void rewrite_each(const std::string& needle, size_t from, Rewrite rewrite) {
    if (needle.empty()) return;
    size_t at = chars_.find(needle, from);
    if (at == std::string::npos) return;
    LineText result = substr(0, at);
    size_t copied = at;
    for (; at != std::string::npos; at = chars_.find(needle, copied)) {
      const LineText with = rewrite(substr(at, needle.size()));
      if (result.size() + (chars_.size() - copied) - needle.size() + with.size() > kMaxLength) break;
      result.append_range(*this, copied, at - copied);
      result.append(with);
      copied = at + needle.size();
    }
    result.append_range(*this, copied, std::string::npos);
    *this = std::move(result);
  }

  template <class Keep>
  void keep_only(Keep keep) {
    std::string chars;
    std::string origin;
    for (size_t i = 0; i < chars_.size(); ++i) {
      if (keep(chars_[i])) {
        chars += chars_[i];
        origin += from_outside_[i];
      }
    }
    chars_ = std::move(chars);
    from_outside_ = std::move(origin);
  }

 private:
  LineText(std::string chars, char origin);
  bool fits(size_t removed, size_t added) const;

  std::string chars_;
  std::string from_outside_;  // one byte per character: 1 = came from outside
};

inline const std::string& plain(const LineText& text) { return text.chars(); }
// Every occurrence of `needle` at or after `from` replaced by `with`.
inline void replace_all(LineText& text, const std::string& needle, const LineText& with,
                        size_t from = 0) {
  text.rewrite_each(needle, from, [&with](const LineText&) { return with; });
}

}  // namespace tavrin
