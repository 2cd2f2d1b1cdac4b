/*
 * Matches file names against patterns with * and ?, ignoring letter case, by a greedy scan that
 * remembers only the most recent star and where the name stood when it was met.
 */
#include "channels/file/wildcard.h"

#include <cctype>

namespace tavrin {

bool has_wildcards(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
  // Greedy matching with one backtrack point: linear in practice, never exponential.
  size_t p = 0;
  size_t n = 0;
  size_t star = std::string_view::npos;
  size_t resume = 0;
  const auto same = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star first matches nothing; resume records the name position from which it may later
      // take more.
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      // After a mismatch the last star takes one more name character and matching restarts just
      // after it: "*.txt" against "a.txt" fails at 'a', then resumes at n = 1 and matches.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace tavrin
