#pragma once

#include <string>

namespace tavrin {

// A line being processed, where each character remembers whether it came from
// outside (a received line from a device or a peer) or from the operator
// (replacement texts, prefix, suffix, button texts). Braces that came from
// outside are data: the command scan never treats them as command syntax.
class LineText {
 public:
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
  void replace(size_t pos, size_t length, const LineText& with);
  // Replaces a range by one character that is outside data when any replaced one was.
  void replace_with_char(size_t pos, size_t length, char c);
  void erase(size_t pos, size_t length);
  void append(const LineText& tail);
  void prepend(const LineText& head);
  // Marks every character as outside data.
  void mark_all_from_outside();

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
  std::string chars_;
  std::string from_outside_;  // one byte per character: 1 = came from outside
};

inline const std::string& plain(const LineText& text) { return text.chars(); }
inline void replace_with_char(LineText& text, size_t pos, size_t length, char c) {
  text.replace_with_char(pos, length, c);
}

}  // namespace tavrin
