/*
 * Text helpers that treat only the space character as blank and only ASCII a to z as letters to
 * raise, plus a substring search built on memchr.
 */
#include "core/text_util.h"

#include <cctype>
#include <cstring>

namespace tavrin {

std::string to_upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool is_blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string trim_blanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

size_t find_text(std::string_view text, std::string_view needle, size_t from) {
  const size_t n = needle.size();
  // Also rejects a needle longer than what is left after from without the subtraction wrapping;
  // with an empty needle, from equal to the size returns from.
  if (from > text.size() || n > text.size() - from) return std::string_view::npos;
  if (n == 0) return from;
  const char* const data = text.data();
  const size_t last_start = text.size() - n;  // the last place a match can begin
  for (size_t at = from; at <= last_start; ++at) {
    const void* hit = std::memchr(data + at, needle[0], last_start - at + 1);
    if (hit == nullptr) return std::string_view::npos;
    // Jumps to the found first character; on a mismatch the loop's ++at resumes one past it.
    // Example: "abcab", needle "ab", from 1 returns 3.
    at = static_cast<size_t>(static_cast<const char*>(hit) - data);
    if (data[at + n - 1] == needle[n - 1] &&
        std::memcmp(data + at + 1, needle.data() + 1, n - 1) == 0) {
      return at;
    }
  }
  return std::string_view::npos;
}

}  // namespace tavrin
