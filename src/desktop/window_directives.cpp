#include "desktop/window_directives.h"

#include "core/notation.h"

namespace tavrin {
namespace {

constexpr char kWinDesk[] = "{WinDesk}";
constexpr char kStartWin[] = "{StartWin}";
constexpr char kWinCur[] = "{WinCur}";

bool contains(const std::string& text, const char* word) {
  return text.find(word) != std::string::npos;
}

}  // namespace

void PathOverrideDirectives::apply(std::string& text) {
  if (text.find('{') == std::string::npos) return;  // every directive is a brace word
  if (contains(text, kWinDesk) || contains(text, kStartWin)) {
    path_override_ = "API";
    replace_all(text, kWinDesk, std::string());
    replace_all(text, kStartWin, std::string("{CTRL}{ESC}"));
  } else if (contains(text, kWinCur)) {
    path_override_ = "CUR";
  }
  replace_all(text, kWinCur, std::string());
}

}  // namespace tavrin
