/*
 * Decides whether a file command's path, whose characters may partly come from received data, may
 * be used, and returns the first reason against it or an empty string. Characters from data are
 * checked one by one, then each element between separators, then the whole resolved path against
 * the protected folder.
 */
#include "channels/file/data_path_check.h"

#include <cctype>
#include <vector>

#include "base/drive_paths.h"

namespace tavrin {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// The path with "." and ".." resolved and letters in capitals, for comparing.
std::string comparable(const std::string& native) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The `<=` bound lets the text after the last "/" form the final part; empty parts from doubled
  // or trailing slashes are dropped, e.g. "/a/./b/../c/" gives "/A/C".
  while (start <= native.size()) {
    size_t end = native.find('/', start);
    if (end == std::string::npos) end = native.size();
    const std::string part = native.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result = native.starts_with('/') ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) result += (i > 0 ? "/" : "") + parts[i];
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

// Why one element of the path, between separators, may not be used.
std::string element_refusal(const LineText& path, size_t begin, size_t end) {
  // Only an element with at least one character from data is judged; a "." or ".." written wholly
  // in the configuration stays allowed.
  if (!path.any_from_outside(begin, end - begin)) return {};
  const std::string element = path.chars().substr(begin, end - begin);
  if (element == "." || element == "..") return "a folder step \"" + element + "\" came from data";
  return {};
}

}  // namespace

std::string data_path_refusal(const LineText& path, const DataPathRules& rules) {
  // A path with no character from data passes every check.
  if (!path.any_from_outside(0, path.size())) return {};
  for (size_t i = 0; i < path.size(); ++i) {
    if (!path.from_outside(i)) continue;
    const char c = path.chars()[i];
    if (is_separator(c)) return "a folder separator came from data";
    if (c == ':') return "a drive came from data";
    if (!rules.wildcards_allowed && (c == '*' || c == '?')) return "a wildcard came from data";
  }
  size_t begin = 0;
  // The end of the path counts as a separator, so the last element is checked too.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !is_separator(path.chars()[i])) continue;
    if (std::string why = element_refusal(path, begin, i); !why.empty()) return why;
    begin = i + 1;
  }
  if (!rules.protected_folder.empty()) {
    // Both sides are resolved and in capitals, so "..", "." or a change of case cannot step into
    // the folder unnoticed.
    const std::string target = comparable(rules.drive.native(path.chars()));
    const std::string folder = comparable(rules.protected_folder);
    if (!folder.empty() && target.starts_with(folder)) {
      return "a path built from data never leads into the configuration folder";
    }
  }
  return {};
}

}  // namespace tavrin
