/*
 * LineText keeps two strings of equal length side by side: chars_ holds the characters and
 * from_outside_ holds one origin byte per character (1 for outside data, 0 for operator text).
 * Every edit applies the same range operation to both strings, so a character's index is also the
 * index of its origin. find_syntax skips any match that touches outside data, so received braces
 * never read as commands. Growth goes through replace(), which refuses any result longer than
 * kMaxLength; append() and prepend() are replace() at the end and at the start.
 */
#include "core/line_text.h"

#include <algorithm>

namespace tavrin {

LineText::LineText(std::string chars, char origin)
    : chars_(std::move(chars)), from_outside_(chars_.size(), origin) {}

LineText LineText::operator_text(std::string chars) { return LineText(std::move(chars), 0); }

LineText LineText::outside_data(std::string chars) { return LineText(std::move(chars), 1); }

void LineText::assign(std::string_view chars, bool outside) {
  // Cleared and appended: the buffers are kept, without the overlap checks of assign().
  chars_.clear();
  chars_.append(chars);
  from_outside_.clear();
  from_outside_.append(chars.size(), outside ? 1 : 0);
}

bool LineText::any_from_outside(size_t pos, size_t length) const {
  // A start past the end covers nothing. Otherwise the first outside byte at or after pos decides:
  // with origins "0010", pos 1 and length 2 it is found at 2, and 2 < 3 gives true.
  if (pos >= from_outside_.size()) return false;
  return from_outside_.find('\1', pos) < pos + length;
}

size_t LineText::find_syntax(char c, size_t from) const {
  for (size_t at = chars_.find(c, from); at != std::string::npos; at = chars_.find(c, at + 1)) {
    if (!from_outside(at)) return at;
  }
  return std::string::npos;
}

size_t LineText::find_syntax(const std::string& s, size_t from) const {
  // Each search resumes one character after the last match, so overlapping matches are still tried
  // when an earlier one overlaps outside data.
  for (size_t at = chars_.find(s, from); at != std::string::npos; at = chars_.find(s, at + 1)) {
    if (!any_from_outside(at, s.size())) return at;
  }
  return std::string::npos;
}

LineText LineText::substr(size_t pos, size_t length) const {
  LineText part;
  part.chars_ = chars_.substr(pos, length);
  part.from_outside_ = from_outside_.substr(pos, length);
  return part;
}

bool LineText::fits(size_t removed, size_t added) const {
  // Unsigned arithmetic: this relies on removed never exceeding size(), which replace() ensures by
  // clamping length first.
  return chars_.size() - removed + added <= kMaxLength;
}

bool LineText::replace(size_t pos, size_t length, const LineText& with) {
  // A range that runs past the end counts only the characters that exist; pos itself must not
  // exceed size().
  length = std::min(length, chars_.size() - pos);
  if (!fits(length, with.size())) return false;
  chars_.replace(pos, length, with.chars_);
  from_outside_.replace(pos, length, with.from_outside_);
  return true;
}

void LineText::replace_with_char(size_t pos, size_t length, char c) {
  // The new character counts as outside data if any character it replaces was, so collapsing an
  // escape never turns received bytes into syntax.
  const char origin = any_from_outside(pos, length) ? 1 : 0;
  chars_.replace(pos, length, 1, c);
  from_outside_.replace(pos, length, 1, origin);
}

void LineText::push_back(char c, bool outside) {
  chars_ += c;
  from_outside_ += outside ? '\1' : '\0';
}

void LineText::append_range(const LineText& source, size_t pos, size_t length) {
  chars_.append(source.chars_, pos, length);
  from_outside_.append(source.from_outside_, pos, length);
}

void LineText::truncate(size_t length) {
  chars_.resize(std::min(length, chars_.size()));
  from_outside_.resize(chars_.size());
}

void LineText::erase(size_t pos, size_t length) {
  chars_.erase(pos, length);
  from_outside_.erase(pos, length);
}

bool LineText::append(const LineText& tail) { return replace(chars_.size(), 0, tail); }

bool LineText::prepend(const LineText& head) { return replace(0, 0, head); }

void LineText::move_chars_to(std::string& out) {
  // Swapping leaves out's old buffer in chars_; clear() empties it but keeps its capacity for the
  // next line.
  out.swap(chars_);
  chars_.clear();
  from_outside_.clear();
}

void LineText::mark_all_from_outside() { from_outside_.assign(chars_.size(), 1); }

}  // namespace tavrin
