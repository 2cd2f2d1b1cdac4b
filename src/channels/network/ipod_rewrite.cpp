#include "channels/network/ipod_rewrite.h"

namespace tavrin {

std::string ipod_rewrite(const std::string& text) {
  // One pass that reads exactly what the six successive replacements would
  // produce, without borrowing two character codes as placeholders.
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c == '(' || c == ')') && i + 1 < text.size() && text[i + 1] == c) {
      result += c;
      ++i;
    } else if (c == '(') {
      result += '{';
    } else if (c == ')') {
      result += '}';
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace tavrin
